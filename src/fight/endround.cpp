#include "fight/endround.h"

#include "fight/Fightset.h"
#include "fight/Infight.h"
#include "fight/Scores.h"
#include "fight/Speedbar.h"
#include "fight/commentaryline.h"
#include "fight/fighterdetails.h"
#include "fight/judgestables.h"
#include "fight/roundcardunit.h"
#include "platform/colors.h"
#include "platform/convert.h"
#include "platform/errors.h"
#include "platform/random.h"

#include <array>

namespace fight {

namespace {

// How long each line of the round's end is held.
constexpr int endOfRoundHold = 1800;
constexpr int summaryHold = 1800;
constexpr int tenRoundDecisionHold = 1800;
constexpr int judgeTotalsHold = 1000;

using platform::text;

int read(const platform::Label* label) {
    return platform::strToInt(label->caption());
}

// The labels that hold one judge's running totals.
struct JudgeLabels {
    platform::Label* red;
    platform::Label* blue;
    platform::Label* redMirror;
    platform::Label* blueMirror;
};

JudgeLabels judge1() {
    return {FinalBell->RJ1Score, FinalBell->BJ1Score, Mainbar->RJ1LB, Mainbar->BJ1LB};
}

JudgeLabels judge2() {
    return {FinalBell->RJ2Score, FinalBell->BJ2Score, Mainbar->RJ2LB, Mainbar->BJ2LB};
}

JudgeLabels judge3() {
    return {FinalBell->RJ3Score, FinalBell->BJ3Score, Mainbar->RJ3LB, Mainbar->BJ3LB};
}

void scoreRound(const JudgeLabels& judge, Int8 redPoints, Int8 bluePoints) {
    const Int32 red = read(judge.red);
    const Int32 blue = read(judge.blue);
    const int d = redPoints - bluePoints;
    const int draw = judgeDraws(d) ? platform::random(4) : 0;
    const Card card = cardFor(d, draw);
    const QString redTotal = platform::intToStr(red + card.red);
    const QString blueTotal = platform::intToStr(blue + card.blue);
    judge.red->setCaption(redTotal);
    judge.blue->setCaption(blueTotal);
    judge.redMirror->setCaption(redTotal);
    judge.blueMirror->setCaption(blueTotal);
}

void clearTheLine() {
    say(QString());
    Mainbar->SpeedButton972->setEnabled(false);
}

// The card shows the fight's domination as the average of these.
void addRoundControl() {
    platform::Label* sum = Roundcard->RCgauge;
    sum->setCaption(platform::intToStr(read(sum) + Mainbar->ControlGauge->progress()));
}

void takeBackStrategy() {
    const QString strategy = Roundcard->Label164->caption();
    // The energy the knockout tactic cost at the round's start stays spent.
    if (strategy == QLatin1String("Going for Knockout")) {
        add(Fight.Red.Power, -3);
        add(Fight.Red.Defence, -3);
    }
    if (strategy == QLatin1String("Jab and Move")) {
        add(Fight.Red.Defence, 1);
        add(Fight.Red.Aggression, 2);
    }
    if (strategy == QLatin1String("Covering Up")) {
        add(Fight.Red.Defence, 2);
        add(Fight.Red.Aggression, 2);
        add(Fight.Blue.Control, -1);
    }
}

// The bout's sum of a corner's round points; it starts again with the
// first round of each bout.
Int8 pointsSoFar(const platform::Label* total, Int8 roundPoints) {
    Int8 sum = Fight.RoundNumber == 1 ? Int8{0} : static_cast<Int8>(read(total));
    add(sum, roundPoints);
    return sum;
}

int averagePerRound(Int8 sum, int rounds) {
    if (rounds == 0)
        throw platform::Error(QStringLiteral("Division by zero"));
    return sum / rounds;
}

Int8 landedSoFar(const platform::Label* total, const platform::Label* round) {
    return static_cast<Int8>(read(total) + read(round));
}

void updateStatistics() {
    Mainbar->SpeedButton973->setEnabled(true);
    const Int8 red = pointsSoFar(InFightStats->RedTotal, Fight.Red.RoundPoints);
    const Int8 blue = pointsSoFar(InFightStats->BlueTotal, Fight.Blue.RoundPoints);
    InFightStats->RedTotal->setCaption(platform::intToStr(red));
    InFightStats->BlueTotal->setCaption(platform::intToStr(blue));
    const int rounds = read(Mainbar->RoundLB);
    InFightStats->RedAv->setCaption(platform::intToStr(averagePerRound(red, rounds)));
    InFightStats->BlueAv->setCaption(platform::intToStr(averagePerRound(blue, rounds)));
    InFightStats->RedCompleteTotal->setCaption(platform::intToStr(
        landedSoFar(InFightStats->RedCompleteTotal, InFightStats->RedRoundTotalLB)));
    InFightStats->BlueCompletetotal->setCaption(platform::intToStr(
        landedSoFar(InFightStats->BlueCompletetotal, InFightStats->BlueRoundTotalLB)));
}

void applyTiredness() {
    add(Fight.Red.RoundPoints, -penaltyFor(Fight.Red.Energy));
    add(Fight.Blue.RoundPoints, -penaltyFor(Fight.Blue.Energy));
}

void announceEndOfRound() {
    say(QStringLiteral("End of Round ") + platform::intToStr(Fight.RoundNumber));
    wait(endOfRoundHold);
    // Even a quick fight lets the bell be read.
    Mainbar->Pause(endOfRoundHold);
}

// A corner pays for the points it conceded and for its own misses.
void drainEnergy() {
    Fight.Blue.Energy -= Fight.Red.RoundPoints + Fight.Blue.Misses;
    Fight.Red.Energy -= Fight.Blue.RoundPoints + Fight.Red.Misses;
}

// An exhausted fighter's punches land less often: his opponent's defence
// value, which adds to his hit chance, drops for the rest of the bout.
void weakenExhausted() {
    if (Fight.Red.Energy <= 0)
        add(Fight.Blue.Defence, -1);
    if (Fight.Blue.Energy <= 0)
        add(Fight.Red.Defence, -1);
}

void scoreTheRound() {
    ScoreRoundJudge1(Fight.Red.RoundPoints, Fight.Blue.RoundPoints);
    ScoreRoundJudge2(Fight.Red.RoundPoints, Fight.Blue.RoundPoints);
    ScoreRoundJudge3(Fight.Red.RoundPoints, Fight.Blue.RoundPoints);
}

void sayVerdict(std::optional<SummaryLine> line, const QString& winner) {
    if (line)
        say(text(line->before) + winner + text(line->after));
}

void summariseRound() {
    if (!FightSetup->SummaryBtn->isChecked())
        return;
    platform::setFontColor(Mainbar->Comment, platform::colors::green);
    const int red = Fight.Red.RoundPoints;
    const int blue = Fight.Blue.RoundPoints;
    if (red > blue) {
        sayVerdict(summaryFor(true, red - blue), redName());
        wait(summaryHold);
    }
    if (blue > red) {
        sayVerdict(summaryFor(false, blue - red), blueName());
        wait(summaryHold);
    }
    if (red == blue) {
        const auto which = static_cast<std::size_t>(platform::random(3));
        say(text(levelRoundSummaries[which]));
        wait(summaryHold);
        say(text(levelRoundClosing));
        wait(summaryHold);
    }
    say(QString());
}

void resetRound() {
    Fight.RoundClock = 0;
    Fight.Red.RoundPoints = 0;
    Fight.Blue.RoundPoints = 0;
    Fight.Red.Misses = 0;
    Fight.Blue.Misses = 0;
    add(Fight.RoundNumber, 1);
}

struct Totals {
    Int32 red;
    Int32 blue;
};

// A ten-round decision is read out slowly; the championship distances give
// it at once.
std::array<Totals, 3> readTotals(bool slowly) {
    if (slowly)
        Mainbar->Pause(tenRoundDecisionHold);
    std::array<Totals, 3> totals{};
    const std::array<JudgeLabels, 3> judges{judge1(), judge2(), judge3()};
    for (std::size_t i = 0; i < judges.size(); ++i) {
        totals[i].red = read(judges[i].red);
        totals[i].blue = read(judges[i].blue);
        if (slowly)
            wait(judgeTotalsHold);
    }
    return totals;
}

void countCards(const std::array<Totals, 3>& totals) {
    for (const Totals& judge : totals) {
        if (judge.red > judge.blue)
            add(Fight.Red.Cards, 1);
        if (judge.blue > judge.red)
            add(Fight.Blue.Cards, 1);
    }
}

void writeDecision() {
    const std::optional<DecisionRow> row = decisionFor(Fight.Red.Cards, Fight.Blue.Cards);
    if (!row)
        return;
    const QString winner = row->redWins ? redName() : blueName();
    const QString loser = row->redWins ? blueName() : redName();
    FinalBell->WinnerLB->setCaption(winner);
    FinalBell->LoserLB->setCaption(loser);
    FinalBell->RoundLB->setCaption(Mainbar->RoundLB->caption());
    FinalBell->ByLB->setCaption(text(row->code));
    FinalBell->FIGHTENDRESULT->setCaption(text(row->sentence));
    FinalBell->FIGHTENDRESULT2->setCaption(row->secondSentence.empty() ? winner
                                                                       : text(row->secondSentence));
}

void copyToFightCard() {
    FighterDetail->WinnerLB->setCaption(FinalBell->WinnerLB->caption());
    FighterDetail->LoserLB->setCaption(FinalBell->LoserLB->caption());
    FighterDetail->RoundLB->setCaption(FinalBell->RoundLB->caption());
    FighterDetail->ResultLB->setCaption(FinalBell->ByLB->caption());
}

void decideOnPoints(int rounds) {
    Mainbar->FightOverLB->setCaption(QStringLiteral("Fight Over"));
    countCards(readTotals(rounds == 10));
    writeDecision();
    copyToFightCard();
    Mainbar->showResult();
}

// The bout's length is read now, so changing it during a bout moves the end.
// True when the bout has been decided.
bool decideIfLastRound() {
    bool decided = false;
    if (Fight.RoundNumber > 10 && FightSetup->Round10RB->isChecked()) {
        decideOnPoints(10);
        decided = true;
    }
    if (Fight.RoundNumber > 12 && FightSetup->Round12RB->isChecked()) {
        decideOnPoints(12);
        decided = true;
    }
    if (Fight.RoundNumber > 15 && FightSetup->Round15RB->isChecked()) {
        decideOnPoints(15);
        decided = true;
    }
    return decided;
}

void enableNextRound() {
    Mainbar->StartRound->setEnabled(true);
    Mainbar->SpeedButton972->setEnabled(true);
}

} // namespace

void ScoreRoundJudge1(Int8 redPoints, Int8 bluePoints) {
    scoreRound(judge1(), redPoints, bluePoints);
}

void ScoreRoundJudge2(Int8 redPoints, Int8 bluePoints) {
    scoreRound(judge2(), redPoints, bluePoints);
}

void ScoreRoundJudge3(Int8 redPoints, Int8 bluePoints) {
    scoreRound(judge3(), redPoints, bluePoints);
}

void EndRound() {
    clearTheLine();
    addRoundControl();
    takeBackStrategy();
    updateStatistics();
    applyTiredness();
    announceEndOfRound();
    drainEnergy();
    weakenExhausted();
    scoreTheRound();
    summariseRound();
    resetRound();
    // A decided bout has no next round: its result form has come and gone.
    if (!decideIfLastRound())
        enableNextRound();
}

} // namespace fight
