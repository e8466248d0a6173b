#include "fight/roundloop.h"

#include "fight/Fightset.h"
#include "fight/Infight.h"
#include "fight/Scores.h"
#include "fight/Speedbar.h"
#include "fight/commentaryline.h"
#include "fight/endround.h"
#include "fight/exchangetables.h"
#include "fight/fighterdetails.h"
#include "fight/knockdowntables.h"
#include "fight/misscommentary.h"
#include "fight/punchcommentary.h"
#include "fight/roundclock.h"
#include "fight/roundrules.h"
#include "platform/colors.h"
#include "platform/convert.h"
#include "platform/errors.h"
#include "platform/random.h"

namespace fight {

namespace {

using platform::text;

QString roundTime() {
    return Mainbar->RoundTimeLB->caption();
}

QString roundText() {
    return Mainbar->RoundLB->caption();
}

// What differs between a red and a blue attack.
struct Side {
    CornerState& attacker;
    CornerState& defender;
    bool red;
    // The names as the labels hold them when each line is said.
    platform::Label* attackerLabel;
    platform::Label* defenderLabel;
    QString attackerName() const { return attackerLabel->caption(); }
    QString defenderName() const { return defenderLabel->caption(); }
    int gaugeStep;
    QColor colour;
    platform::Panel* landedPanel;
    platform::Label* landedTotal;
    platform::Label* landedRound;
    platform::Label* knockdownsRound;
    platform::Label* knockdownsTotal;
    platform::Panel* knockdownPanel;
    platform::Memo* memo;
    std::string_view knockdownCall;
};

Side redSide() {
    return {Fight.Red,
            Fight.Blue,
            true,
            Mainbar->RedCornerLB,
            Mainbar->BlueCornerLB,
            3,
            platform::colors::red,
            Mainbar->RedPLPanel,
            InFightStats->RedTotalLB,
            InFightStats->RedRoundTotalLB,
            InFightStats->Label16,
            InFightStats->Label22,
            Mainbar->RedKOSLB,
            Mainbar->RedMemo,
            "Stinging punch by "};
}

Side blueSide() {
    return {Fight.Blue,
            Fight.Red,
            false,
            Mainbar->BlueCornerLB,
            Mainbar->RedCornerLB,
            -3,
            platform::colors::blue,
            Mainbar->BluePLPanel,
            InFightStats->BlueTotalLB,
            InFightStats->BlueRoundTotalLB,
            InFightStats->Label23,
            InFightStats->Label24,
            Mainbar->BlueKOSLB,
            Mainbar->BlueMemo,
            "Great punch by "};
}

// The early ending's result on the result form and its copy on the fight card.
void writeEnding(const QString& winner, const QString& loser, const QString& code) {
    FinalBell->WinnerLB->setCaption(winner);
    FinalBell->LoserLB->setCaption(loser);
    FinalBell->RoundLB->setCaption(roundText());
    FinalBell->ByLB->setCaption(code);
    FighterDetail->WinnerLB->setCaption(winner);
    FighterDetail->LoserLB->setCaption(loser);
    FighterDetail->RoundLB->setCaption(roundText());
    FighterDetail->ResultLB->setCaption(code);
}

bool checkStoppage(Int8 stoppageClass, Int8 opponentPoints, const QString& stopped,
                   const QString& winner) {
    if (!isStopped(stoppageClass, opponentPoints))
        return false;
    say(QStringLiteral("The Ref steps in"));
    wait(1000);
    say(QStringLiteral("Its Over...") + stopped + QStringLiteral(" cannot continue"));
    wait(1000);
    say(QString());
    FinalBell->FIGHTENDRESULT->setCaption(
        QStringLiteral("The Referee has stopped the fight after ") + roundTime() +
        QStringLiteral(" of Round ") + roundText());
    FinalBell->FIGHTENDRESULT2->setCaption(QStringLiteral("and the winner by stoppage is ") +
                                           winner);
    return true;
}

void endByStoppage(const QString& winner, const QString& loser) {
    Mainbar->FightOverLB->setCaption(QStringLiteral("Fight Over"));
    Mainbar->Panel1->hide();
    Fight.FightOver = 1;
    writeEnding(winner, loser, QStringLiteral("TKO"));
    Fight.Red.RoundPoints = 0;
    Fight.Blue.RoundPoints = 0;
}

void winByKO(const QString& winner, const QString& loser) {
    writeEnding(winner, loser, QStringLiteral("KO"));
    say(loser + QStringLiteral(" is knocked out"));
    Mainbar->Pause(3000);
    FinalBell->FIGHTENDRESULT->setCaption(QStringLiteral("The winner by knockout ") + winner);
    FinalBell->FIGHTENDRESULT2->setCaption(QStringLiteral("after ") + roundTime() +
                                           QStringLiteral(" minutes of Round ") + roundText());
    Mainbar->FightOverLB->setCaption(QStringLiteral("Fight Over"));
}

void knockdown(const Side& side) {
    add(side.attacker.KnockdownsRound, 1);
    add(side.attacker.KnockdownsTotal, 1);
    side.knockdownsRound->setCaption(platform::intToStr(side.attacker.KnockdownsRound));
    side.knockdownsTotal->setCaption(platform::intToStr(side.attacker.KnockdownsTotal));
    say(text(side.knockdownCall) + side.attackerName());
    wait(1800);
    say(side.defenderName() + QStringLiteral(" goes down"));
    wait(1800);

    Fight.CountRoll = CountD20(Fight.ExchangeRoll);
    Fight.CountResult = side.red ? RedCountOutcome(Fight.CountRoll, Fight.Blue.Canvas)
                                 : BlueCountOutcome(Fight.CountRoll, Fight.Red.Canvas);
    const QString memoLine = QStringLiteral("Scored Knockdown: ") + roundTime() +
                             QStringLiteral(" of Round ") + roundText();
    if (Fight.CountResult == 0) {
        add(side.attacker.RoundPoints, 6);
        if (side.defender.RoundPoints >= 6)
            add(side.defender.RoundPoints, -6);
        else
            side.defender.RoundPoints = 0;
        side.knockdownPanel->setCaption(QStringLiteral("KNOCKDOWN"));
        side.memo->addLine(memoLine);
        CountToEight();
        say(QStringLiteral("He makes the mandatory 8"));
        add(Fight.RoundClock, 1);
        wait(1800);
        side.knockdownPanel->setCaption(QString());
    } else if (Fight.CountResult == 1) {
        side.knockdownPanel->setCaption(QStringLiteral("KNOCKDOWN"));
        side.memo->addLine(memoLine);
        CountToTen();
        side.knockdownPanel->setCaption(QString());
        say(side.defenderName() + QStringLiteral(" has been KOd"));
        // Blue's knockout hides the line before the wait, red's after it.
        if (!side.red)
            Mainbar->Panel1->hide();
        Mainbar->Pause(1800);
        if (side.red)
            Mainbar->Panel1->hide();
        FinalBell->Label1->setCaption(redName());
        FinalBell->Label2->setCaption(blueName());
        if (side.red)
            RedWinsByKO();
        else
            BlueWinsByKO();
        Fight.FightOver = 1;
    }
}

void playPunchSound(bool red) {
    const int r = platform::random(6);
    const std::string_view file =
        (red ? redPunchSounds : bluePunchSounds)[static_cast<std::size_t>(r)];
    // The draw is made either way, so a bout never depends on the machine's audio.
    try {
        Mainbar->MediaPlayer1->setFileName(text(file));
        Mainbar->MediaPlayer1->open();
        Mainbar->MediaPlayer1->play();
    } catch (const platform::Error&) {
    }
}

void landed(const Side& side) {
    add(side.attacker.LandedRound, 1);
    ++side.attacker.LandedTotal;
    side.landedPanel->setCaption(platform::intToStr(side.attacker.LandedRound));
    side.landedTotal->setCaption(platform::intToStr(side.attacker.LandedTotal));
    side.landedRound->setCaption(platform::intToStr(side.attacker.LandedRound));

    const UInt8 profile = side.attacker.PunchProfile;
    if (side.red)
        Fight.PunchKind = profile <= 32 ? RedLandedKind(Fight.ExchangeRoll, profile)
                                        : RedLandedKindHigh(Fight.ExchangeRoll, profile);
    else
        Fight.PunchKind = profile <= 32 ? BlueLandedKind(Fight.ExchangeRoll, profile)
                                        : BlueLandedKindHigh(Fight.ExchangeRoll, profile);

    if (FightSetup->SoundOn->isChecked())
        playPunchSound(side.red);

    Fight.PowerChance = PowerPunchFlag(Fight.ExchangeRoll);
    Fight.PowerDie = static_cast<Int8>(platform::random(11));
    if (Fight.PowerChance == 1 && side.attacker.Power >= Fight.PowerDie) {
        add(Fight.RoundClock, 1);
        Fight.HurtRoll = HurtD20(Fight.ExchangeRoll);
        Fight.HurtResult = HurtOutcome(Fight.HurtRoll, side.defender.Chin);
        if (Fight.HurtResult == 1)
            add(side.attacker.RoundPoints, 1);
        else if (Fight.HurtResult == 2)
            add(side.attacker.RoundPoints, 3);
        else if (Fight.HurtResult == 3)
            knockdown(side);
    }

    if (side.red)
        DescribeRedPunch(Fight.PunchKind, side.attacker.RoundPoints);
    else
        DescribeBluePunch(Fight.PunchKind, side.attacker.RoundPoints);
}

void missed(const Side& side) {
    const UInt8 profile = side.attacker.PunchProfile;
    if (side.red) {
        Fight.MissOutcome = profile < 100 ? RedMissOutcome(Fight.ExchangeRoll, profile)
                                          : RedMissOutcomeHigh(Fight.ExchangeRoll, profile);
        RedMissCommentary(Fight.MissOutcome, side.attacker.Misses);
    } else {
        Fight.MissOutcome = profile < 100 ? BlueMissOutcome(Fight.ExchangeRoll, profile)
                                          : BlueMissOutcomeHigh(Fight.ExchangeRoll, profile);
        BlueMissCommentary(Fight.MissOutcome, side.attacker.Misses);
    }
}

void exchange(const Side& side) {
    Mainbar->ControlGauge->setProgress(Mainbar->ControlGauge->progress() + side.gaugeStep);
    platform::setFontColor(Mainbar->Comment, side.colour);
    add(Fight.RoundClock, 1);
    Fight.ExchangeRoll = static_cast<Int8>(platform::random(79));
    Fight.HitRoll = Fight.ExchangeRoll;
    Fight.HitChance = hitChance(side.attacker.Accuracy, side.defender.Defence);
    if (Fight.ExchangeRoll <= Fight.HitChance)
        landed(side);
    // The hit-test roll decides, even after a power punch drew a new roll.
    if (Fight.HitRoll > Fight.HitChance)
        missed(side);
}

void showEnergy(platform::Gauge* gauge, Int32 energy) {
    gauge->setProgress(energy < 0 ? 0 : energy);
}

} // namespace

void showRatingText(platform::Panel* panel, std::optional<std::string_view> caption) {
    if (caption)
        panel->setCaption(text(*caption));
}

bool CheckRedStoppage(Int8 stoppageClass, Int8 opponentPoints) {
    return checkStoppage(stoppageClass, opponentPoints, redName(), blueName());
}

bool CheckBlueStoppage(Int8 stoppageClass, Int8 opponentPoints) {
    return checkStoppage(stoppageClass, opponentPoints, blueName(), redName());
}

void RedWinsByKO() {
    winByKO(redName(), blueName());
}

void BlueWinsByKO() {
    winByKO(blueName(), redName());
}

void CountToEight() {
    const int r = platform::random(8);
    say(QStringLiteral("He hits the canvas. The ref looks to the timekeeper"));
    wait(1800);
    say(r == 0 ? QStringLiteral("He is straight back up onto his feet, but he will still take "
                                "the count")
               : QStringLiteral("1"));
    wait(1000);
    wait(1000);
    say(r == 1 ? QStringLiteral("He has leapt back onto his feet, but he will still take the "
                                "count")
               : QStringLiteral("2"));
    wait(1000);
    wait(1000);
    for (int count = 3; count <= 7; ++count) {
        say(platform::intToStr(count));
        wait(1000);
    }
    say(QStringLiteral("8"));
    wait(1000);
    if (r == 7)
        say(QStringLiteral("I did not think he would make that count and he looks very unsteady"));
    wait(1000);
}

void CountToTen() {
    say(QStringLiteral("He hits the canvas. The ref looks to the timekeeper"));
    wait(1800);
    for (int count = 1; count <= 10; ++count) {
        say(platform::intToStr(count));
        wait(1000);
    }
}

void PlayRound() {
    showRatingText(Mainbar->RedStatusLB, textFor(fighterStatusTexts, Fight.Red.Control));
    showRatingText(Mainbar->BlueStatusLB, textFor(fighterStatusTexts, Fight.Blue.Control));
    showRatingText(Mainbar->RedenergyLB, textFor(energyStateTexts, Fight.Red.Energy));
    showRatingText(Mainbar->BlueEnergyLB, textFor(energyStateTexts, Fight.Blue.Energy));

    do {
        if (CheckRedStoppage(Fight.Red.Stoppage, Fight.Blue.RoundPoints)) {
            endByStoppage(blueName(), redName());
            break;
        }
        if (CheckBlueStoppage(Fight.Blue.Stoppage, Fight.Red.RoundPoints)) {
            endByStoppage(redName(), blueName());
            break;
        }
        add(Fight.RoundClock, 1);
        Mainbar->TimeBar->setPosition(Fight.RoundClock);
        ShowRoundClock(Fight.RoundClock);
        showEnergy(Mainbar->Redenergy, Fight.Red.Energy);
        showEnergy(Mainbar->Blueenergy, Fight.Blue.Energy);
        Fight.ExchangeRoll = static_cast<Int8>(platform::random(79));
        Fight.InitiativeRoll = ExchangeD20(Fight.ExchangeRoll);
        Fight.Attacker = NextAttacker(Fight.Attacker, Fight.Red.Control, Fight.Blue.Control,
                                      Fight.InitiativeRoll);
        exchange(Fight.Attacker == 'R' ? redSide() : blueSide());
    } while (Fight.RoundClock <= 40 && Fight.FightOver != 1);

    if (Fight.RoundClock > 40 && Fight.FightOver == 0)
        EndRound();

    if (Fight.FightOver == 1) {
        say(QString());
        Mainbar->showResult();
        Mainbar->FightOverLB->setCaption(QStringLiteral("Fight Over"));
        Fight.RoundClock = 40;
        Fight.Red.RoundPoints = 0;
        Fight.Blue.RoundPoints = 0;
        Fight.FightOver = 0;
    }
}

} // namespace fight
