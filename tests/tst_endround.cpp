/*
 * Tests the end of a boxing round, first through the pure scoring tables (judges' cards, tiredness
 * penalty, round summary, points decision) and then through fight::EndRound run on a started game.
 * Each EndRound test resets the shared Fight state and the fight screen with setRoundEnd, adjusts
 * what the case needs, and then checks captions, Fight fields, the random seed and the pauses.
 * PauseLog is an application-wide event filter that records each pause the fight screen makes,
 * together with the line shown during it. ResultFormCloser answers the result form so a decided
 * bout can finish. Both must be built before EndRound is called.
 */
#include "platform/convert.h"
#include "support/bout.h"
#include "support/gamefixture.h"

#include "fight/Fightset.h"
#include "fight/Infight.h"
#include "fight/Scores.h"
#include "fight/Speedbar.h"
#include "fight/endround.h"
#include "fight/fighterdetails.h"
#include "fight/fightstate.h"
#include "fight/judgestables.h"
#include "fight/roundcardunit.h"
#include "platform/colors.h"
#include "platform/random.h"
#include "platform/timer.h"

#include <QChildEvent>
#include <QTimer>

using fight::Fight;

namespace {

// The corner names are shown on the fight screen, and the expected commentary and result lines are
// built from them.
const QString redName = QStringLiteral("Jersey Joe Walcott");
const QString blueName = QStringLiteral("Ezzard Charles");

using platform::text;

// Notes every pause of the fight screen as "<ms> <the line it holds>".
class PauseLog : public QObject {
public:
    // The filter sits on the whole application so it sees every event, not just the fight
    // screen's; the destructor removes it so the next test starts unobserved.
    PauseLog() { qApp->installEventFilter(this); }
    ~PauseLog() override { qApp->removeEventFilter(this); }
    // One entry per pause in the order seen: the timer's interval in milliseconds, a space, then
    // the Comment caption at that moment.
    QStringList holds;

protected:
    // A non-widget child added to Mainbar marks a pause as pending. At ChildAdded the child may
    // still be mid-construction, so its timer is read on some later event instead.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == Mainbar && event->type() == QEvent::ChildAdded) {
            if (!static_cast<QChildEvent*>(event)->child()->isWidgetType())
                pending_ = true;
        } else if (pending_) {
            // The pause's timer is the newest one running on the fight screen.
            const auto timers = Mainbar->findChildren<platform::Timer*>(Qt::FindDirectChildrenOnly);
            // Walks the direct Timer children from the last to the first and logs only the first
            // enabled one. If none is enabled yet, pending_ stays set and the next event tries
            // again.
            for (auto it = timers.crbegin(); it != timers.crend(); ++it) {
                if ((*it)->enabled()) {
                    holds << QString::number((*it)->interval()) + QLatin1Char(' ') +
                                 Mainbar->Comment->caption();
                    pending_ = false;
                    break;
                }
            }
        }
        // Returning false lets every event reach its target; the log only watches.
        return false;
    }

private:
    // Set when Mainbar gains a non-widget child; cleared once a running timer has been logged for
    // it.
    bool pending_ = false;
};

// Notes how the result form was shown and leaves it by "Done" alone: the
// round's end is under test here, not the record write-back.
class ResultFormCloser {
public:
    // The lambda captures this, so the fields below are filled on the closer itself whenever the
    // answerer calls it.
    ResultFormCloser()
        : answerer_([this] {
              shown = true;
              // The form's modality is read while it is up; afterTheLastRoundTheJudgesDecide
              // requires it.
              modal = FinalBell->isModal();
              // True if either next-round control on Mainbar is usable while the result form is
              // up; decided bouts require it to be false.
              nextRoundOpenWhileShown =
                  Mainbar->StartRound->isEnabled() || Mainbar->SpeedButton972->isEnabled();
              // OKBtn is enabled before the click, whatever state the form left it in, so "Done"
              // can be pressed.
              FinalBell->OKBtn->setEnabled(true);
              testing::click(FinalBell, QStringLiteral("OKBtn"));
          }) {}
    bool shown = false;
    bool modal = false;
    bool nextRoundOpenWhileShown = false;

private:
    // Holds the callback above; the closer has to exist before EndRound shows the form.
    testing::ResultAnswerer answerer_;
};

// RadioButton7 selects commentary and RadioButton8 a quick fight without it.
void chooseCommentary(bool on) {
    (on ? FightSetup->RadioButton7 : FightSetup->RadioButton8)->setChecked(true);
}

// 15 and 12 pick their own buttons; any other value, such as 10 or 11, picks the 10-round button.
void chooseLength(int rounds) {
    platform::RadioButton* button = rounds == 15   ? FightSetup->Round15RB
                                    : rounds == 12 ? FightSetup->Round12RB
                                                   : FightSetup->Round10RB;
    button->setChecked(true);
}

// Order is red then blue for judge 1, 2 and 3, and totals needs at least six entries. judgeTotals
// and mirroredTotals read back in the same order so the lists compare directly.
void setJudgeTotals(const QList<int>& totals) {
    const QList<platform::Label*> labels{FinalBell->RJ1Score, FinalBell->BJ1Score,
                                         FinalBell->RJ2Score, FinalBell->BJ2Score,
                                         FinalBell->RJ3Score, FinalBell->BJ3Score};
    for (qsizetype i = 0; i < labels.size(); ++i)
        labels[i]->setCaption(QString::number(totals[i]));
}

QStringList judgeTotals() {
    QStringList totals;
    for (const platform::Label* label :
         {FinalBell->RJ1Score, FinalBell->BJ1Score, FinalBell->RJ2Score, FinalBell->BJ2Score,
          FinalBell->RJ3Score, FinalBell->BJ3Score})
        totals << label->caption();
    return totals;
}

// Mainbar's copy of the judges' totals; EndRound is expected to leave it equal to FinalBell's.
QStringList mirroredTotals() {
    QStringList totals;
    for (const platform::Label* label : {Mainbar->RJ1LB, Mainbar->BJ1LB, Mainbar->RJ2LB,
                                         Mainbar->BJ2LB, Mainbar->RJ3LB, Mainbar->BJ3LB})
        totals << label->caption();
    return totals;
}

// A round that has just run its time, fought by two rested fighters in a
// quick fight without summary.
void setRoundEnd(int round, int redPoints, int bluePoints) {
    // Fight is global and shared by every test, so it is wiped before the fields a round end needs
    // are set.
    Fight = fight::FightState{};
    Fight.RoundNumber = static_cast<fight::Int8>(round);
    Fight.RoundClock = 41;
    Fight.Red.RoundPoints = static_cast<fight::Int8>(redPoints);
    Fight.Blue.RoundPoints = static_cast<fight::Int8>(bluePoints);
    Fight.Red.Energy = 100;
    Fight.Blue.Energy = 100;
    // These base values (power 7, defences 1 and 2, aggression 6, blue control 9) are what
    // theRedTacticIsTakenBackAtTheRoundsEnd expects EndRound to restore.
    Fight.Red.Power = 7;
    Fight.Red.Defence = 1;
    Fight.Blue.Defence = 2;
    Fight.Red.Aggression = 6;
    Fight.Blue.Control = 9;
    Mainbar->RedCornerLB->setCaption(redName);
    Mainbar->BlueCornerLB->setCaption(blueName);
    Mainbar->RoundLB->setCaption(QString::number(round));
    Mainbar->FightOverLB->setCaption(QString());
    // The next-round controls start disabled so a test can see EndRound enable them again.
    for (QWidget* button : {static_cast<QWidget*>(Mainbar->SpeedButton972),
                            static_cast<QWidget*>(Mainbar->StartRound),
                            static_cast<QWidget*>(Mainbar->SpeedButton973)})
        button->setEnabled(false);
    // With the "Natural" tactic nothing changes the fighters' stats, as the tactic test's Natural
    // row shows.
    Roundcard->Label164->setCaption(QStringLiteral("Natural"));
    setJudgeTotals({0, 0, 0, 0, 0, 0});
    chooseCommentary(false);
    chooseLength(12);
}

} // namespace

// Slots run in the order declared. The table tests call the fight functions directly, and every
// EndRound test starts its own GameFixture before setRoundEnd.
class EndRoundTest : public QObject {
    Q_OBJECT
private slots:
    // d is the round's margin, red points minus blue. Each band is tried at both of its edges:
    // level 0, then 1–5 drawn, 6–12 a sure 10-9, 13–16 drawn, 17–20 10-8, 21–24 drawn, 25–30 10-7,
    // and 31 or more 10-6, mirrored for blue.
    void judgesCardGoesByTheRoundsMarginAndTheirDraw_data() {
        QTest::addColumn<int>("d");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<QList<int>>("cards");

        // Red, blue for the draws 0 to 3 (one card where nothing is drawn).
        const auto drawnBand = [](const char* name, std::initializer_list<int> ds,
                                  QList<int> cards) {
            for (int d : ds)
                QTest::addRow("%s, d %d", name, d) << d << true << cards;
        };
        // A sure band gives one pair, and that pair must come back for every draw.
        const auto sureBand = [](const char* name, std::initializer_list<int> ds, int red,
                                 int blue) {
            for (int d : ds)
                QTest::addRow("%s, d %d", name, d) << d << false << QList<int>{red, blue};
        };
        // Level round: draws 0 and 1 give 10-10, draw 2 gives red 10-9, and draw 3 gives blue
        // 10-9.
        drawnBand("level", {0}, {10, 10, 10, 10, 10, 9, 9, 10});
        drawnBand("red narrowly", {1, 5}, {10, 9, 10, 9, 10, 10, 9, 10});
        sureBand("red clearly", {6, 12}, 10, 9);
        drawnBand("red well", {13, 16}, {10, 8, 10, 9, 10, 9, 10, 9});
        sureBand("red dominant", {17, 20}, 10, 8);
        drawnBand("red by far", {21, 24}, {10, 7, 10, 8, 10, 8, 10, 8});
        sureBand("red overwhelming", {25, 30}, 10, 7);
        // Margins far past the last edge, 127 and 255 included, still land on 10-6.
        sureBand("red beyond", {31, 127, 255}, 10, 6);
        drawnBand("blue narrowly", {-1, -5}, {9, 10, 9, 10, 10, 10, 10, 9});
        sureBand("blue clearly", {-6, -12}, 9, 10);
        drawnBand("blue well", {-13, -16}, {8, 10, 9, 10, 9, 10, 9, 10});
        sureBand("blue dominant", {-17, -20}, 8, 10);
        drawnBand("blue by far", {-21, -24}, {7, 10, 8, 10, 8, 10, 8, 10});
        sureBand("blue overwhelming", {-25, -30}, 7, 10);
        sureBand("blue beyond", {-31, -128, -255}, 6, 10);
    }

    void judgesCardGoesByTheRoundsMarginAndTheirDraw() {
        QFETCH(int, d);
        QFETCH(bool, drawn);
        QFETCH(QList<int>, cards);
        QCOMPARE(fight::judgeDraws(d), drawn);
        for (int draw = 0; draw < 4; ++draw) {
            // Sure bands always read pair 0. For example, d 3 is drawn, so draw 2 reads cards[4]
            // and cards[5], which is 10-10 in the "red narrowly" band.
            const qsizetype at = drawn ? 2 * draw : 0;
            const fight::Card card = fight::cardFor(d, draw);
            QCOMPARE(card.red, cards[at]);
            QCOMPARE(card.blue, cards[at + 1]);
        }
    }

    // Energy above 0 costs nothing, 0 to -10 costs one point, -11 to -20 two, and -21 or below
    // three; the rows sit on each edge.
    void tirednessCostsRoundPointsByEnergyLeft_data() {
        QTest::addColumn<int>("energy");
        QTest::addColumn<int>("penalty");
        QTest::newRow("fresh") << 130 << 0;
        QTest::newRow("last drop") << 1 << 0;
        QTest::newRow("empty") << 0 << 1;
        QTest::newRow("-10") << -10 << 1;
        QTest::newRow("-11") << -11 << 2;
        QTest::newRow("-20") << -20 << 2;
        QTest::newRow("-21") << -21 << 3;
        QTest::newRow("far gone") << -400 << 3;
    }

    void tirednessCostsRoundPointsByEnergyLeft() {
        QFETCH(int, energy);
        QFETCH(int, penalty);
        QCOMPARE(fight::penaltyFor(energy), penalty);
    }

    // Margins 1–5, 6–11 and 12–39 each have their own line per corner; 40 or more yields no
    // summary at all.
    void roundSummaryNamesTheWinnerByHisMargin_data() {
        QTest::addColumn<bool>("redWon");
        QTest::addColumn<int>("margin");
        QTest::addColumn<QString>("line");
        const QString r = QStringLiteral("R");
        const QString b = QStringLiteral("B");
        for (int m : {1, 5})
            QTest::addRow("red by %d", m) << true << m << "I think I just give that round to " + r;
        for (int m : {6, 11})
            QTest::addRow("red by %d", m) << true << m << "I scored that round for " + r;
        for (int m : {12, 39})
            QTest::addRow("red by %d", m) << true << m << "That round went undoubtedly to " + r;
        for (int m : {1, 5})
            QTest::addRow("blue by %d", m)
                << false << m << "I think " + b + " did just enough to win that round";
        for (int m : {6, 11})
            QTest::addRow("blue by %d", m) << false << m << b + " won that round sure enough";
        for (int m : {12, 39})
            QTest::addRow("blue by %d", m) << false << m << "I scored that round big for " + b;
        for (int m : {40, 200}) {
            QTest::addRow("red by %d", m) << true << m << QString();
            QTest::addRow("blue by %d", m) << false << m << QString();
        }
    }

    void roundSummaryNamesTheWinnerByHisMargin() {
        QFETCH(bool, redWon);
        QFETCH(int, margin);
        QFETCH(QString, line);
        // The summary's two parts surround the winner's name. The test joins them around "R" or
        // "B" and compares the result with the row's line.
        const auto summary = fight::summaryFor(redWon, margin);
        QCOMPARE(summary.has_value(), !line.isEmpty());
        if (summary)
            QCOMPARE(text(summary->before) + (redWon ? "R" : "B") + text(summary->after), line);
    }

    // redCards and blueCards count the judges' cards won by each corner. Equal counts are a draw,
    // 2-1 is split, 2-0 majority, 1-0 a majority draw and 3-0 unanimous. In every draw row red is
    // still listed as the winner.
    void pointsDecisionFollowsTheJudgesCards_data() {
        QTest::addColumn<int>("redCards");
        QTest::addColumn<int>("blueCards");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("redStandsAsWinner");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("second");
        using V = fight::PointsVerdict;
        const QString winner = QStringLiteral("(winner)");
        const QString draw = QStringLiteral("The fight is a draw");
        const QString majorityDraw = QStringLiteral("The fight is a majority draw");
        QTest::newRow("0-0") << 0 << 0 << int(V::Draw) << "DRAWN" << true << draw << "Good fight";
        QTest::newRow("1-1") << 1 << 1 << int(V::Draw) << "DRAWN" << true << draw << "Good fight";
        QTest::newRow("2-1") << 2 << 1 << int(V::SplitDecision) << "PTS(SPLIT)" << true
                             << "The winner by split decision" << winner;
        QTest::newRow("1-2") << 1 << 2 << int(V::SplitDecision) << "PTS(SPLIT)" << false
                             << "The winner by split decision" << winner;
        QTest::newRow("2-0") << 2 << 0 << int(V::MajorityDecision) << "PTS" << true
                             << "The winner by majority decision" << winner;
        QTest::newRow("0-2") << 0 << 2 << int(V::MajorityDecision) << "PTS" << false
                             << "The winner by majority decision" << winner;
        QTest::newRow("0-1") << 0 << 1 << int(V::MajorityDraw) << "DRAWN" << true << majorityDraw
                             << "Get it on again";
        QTest::newRow("1-0") << 1 << 0 << int(V::MajorityDraw) << "DRAWN" << true << majorityDraw
                             << "Get it on again";
        QTest::newRow("3-0") << 3 << 0 << int(V::UnanimousDecision) << "PTS" << true
                             << "The winner by a unanimous decision" << winner;
        QTest::newRow("0-3") << 0 << 3 << int(V::UnanimousDecision) << "PTS" << false
                             << "The winner by a unanimous decision" << winner;
    }

    void pointsDecisionFollowsTheJudgesCards() {
        QFETCH(int, redCards);
        QFETCH(int, blueCards);
        QFETCH(int, verdict);
        QFETCH(QString, code);
        QFETCH(bool, redStandsAsWinner);
        QFETCH(QString, sentence);
        QFETCH(QString, second);
        const auto row = fight::decisionFor(redCards, blueCards);
        QVERIFY(row.has_value());
        QCOMPARE(int(row->verdict), verdict);
        QCOMPARE(text(row->code), code);
        QCOMPARE(row->redWins, redStandsAsWinner);
        QCOMPARE(text(row->sentence), sentence);
        // An empty second sentence means the winner's name is written as the second line, as
        // afterTheLastRoundTheJudgesDecide's rows show; the rows here mark that case as
        // "(winner)".
        QCOMPARE(row->secondSentence.empty() ? QStringLiteral("(winner)")
                                             : text(row->secondSentence),
                 second);
    }

    // Round 3 of 12 won 14-6 by red: d 8 is a sure 10-9, so each red total gains 10 and each blue
    // total 9, e.g. 20 and 19 become 30 and 28.
    void endOfRoundScoresItAndPreparesTheNext() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        setRoundEnd(3, 14, 6);
        Fight.Red.Misses = 2;
        Fight.Blue.Misses = 3;
        Fight.Red.Energy = 50;
        Fight.Blue.Energy = 60;
        setJudgeTotals({20, 19, 19, 20, 20, 18});
        Roundcard->RCgauge->setCaption(QStringLiteral("110"));
        Mainbar->ControlGauge->setProgress(62);
        InFightStats->RedTotal->setCaption(QStringLiteral("20"));
        InFightStats->BlueTotal->setCaption(QStringLiteral("15"));
        InFightStats->RedCompleteTotal->setCaption(QStringLiteral("120"));
        InFightStats->RedRoundTotalLB->setCaption(QStringLiteral("9"));
        InFightStats->BlueCompletetotal->setCaption(QStringLiteral("12"));
        InFightStats->BlueRoundTotalLB->setCaption(QStringLiteral("4"));
        const QString byBefore = FinalBell->ByLB->caption();
        // Any random draw during EndRound would move this seed, so an unchanged seed proves none
        // was taken.
        platform::setRandSeed(2024u);
        PauseLog pauses;

        fight::EndRound();

        QCOMPARE(game.messages().texts(), QStringList());
        // An 8-point round is a sure 10-9: no judge draws.
        QCOMPARE(platform::randSeed(), 2024u);
        const QStringList totals{"30", "28", "29", "29", "30", "27"};
        QCOMPARE(judgeTotals(), totals);
        QCOMPARE(mirroredTotals(), totals);
        // The round card gauge gains the control gauge's progress: 110 + 62 = 172.
        QCOMPARE(Roundcard->RCgauge->caption(), QStringLiteral("172"));
        QCOMPARE(InFightStats->RedTotal->caption(), QStringLiteral("34"));
        QCOMPARE(InFightStats->BlueTotal->caption(), QStringLiteral("21"));
        // Averages are the running totals divided by the three rounds so far, in whole numbers: 34
        // / 3 = 11 and 21 / 3 = 7.
        QCOMPARE(InFightStats->RedAv->caption(), QStringLiteral("11"));
        QCOMPARE(InFightStats->BlueAv->caption(), QStringLiteral("7"));
        // 120 + 9 held in 8 bits.
        QCOMPARE(InFightStats->RedCompleteTotal->caption(), QStringLiteral("-127"));
        // Blue's complete total is 12 + 4 from BlueRoundTotalLB.
        QCOMPARE(InFightStats->BlueCompletetotal->caption(), QStringLiteral("16"));
        // Each corner is drained by what it conceded and by its own misses.
        QCOMPARE(Fight.Red.Energy, 50 - (6 + 2));
        QCOMPARE(Fight.Blue.Energy, 60 - (14 + 3));
        QCOMPARE(int(Fight.Red.Defence), 1);
        QCOMPARE(int(Fight.Blue.Defence), 2);
        // The round advances while the clock, round points and misses are cleared for the next
        // round.
        QCOMPARE(int(Fight.RoundNumber), 4);
        QCOMPARE(int(Fight.RoundClock), 0);
        QCOMPARE(int(Fight.Red.RoundPoints), 0);
        QCOMPARE(int(Fight.Blue.RoundPoints), 0);
        QCOMPARE(int(Fight.Red.Misses), 0);
        QCOMPARE(int(Fight.Blue.Misses), 0);
        QVERIFY(Mainbar->SpeedButton972->isEnabled());
        QVERIFY(Mainbar->StartRound->isEnabled());
        // Not the last round, so all three next-round controls are enabled again.
        QVERIFY(Mainbar->SpeedButton973->isEnabled());
        // A quick fight still holds the bell's line once, and keeps it.
        QCOMPARE(pauses.holds, QStringList{"1800 End of Round 3"});
        QCOMPARE(Mainbar->Comment->caption(), QStringLiteral("End of Round 3"));
        // No decision is made in round 3, so the result form stays hidden and its labels are
        // untouched.
        QVERIFY(!FinalBell->isVisible());
        QCOMPARE(Mainbar->FightOverLB->caption(), QString());
        QCOMPARE(FinalBell->ByLB->caption(), byBefore);
    }

    // In round 1 the running totals are replaced by the round's points instead of added to, and
    // the averages over one round equal them.
    void roundPointTotalsStartAgainWithEachBout() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        setRoundEnd(1, 9, 2);
        // Left from the previous bout.
        InFightStats->RedTotal->setCaption(QStringLiteral("77"));
        InFightStats->BlueTotal->setCaption(QStringLiteral("60"));

        fight::EndRound();

        QCOMPARE(InFightStats->RedTotal->caption(), QStringLiteral("9"));
        QCOMPARE(InFightStats->BlueTotal->caption(), QStringLiteral("2"));
        QCOMPARE(InFightStats->RedAv->caption(), QStringLiteral("9"));
        QCOMPARE(InFightStats->BlueAv->caption(), QStringLiteral("2"));
    }

    // Each row's list is red power, red defence, red aggression, blue control and red energy.
    void theRedTacticIsTakenBackAtTheRoundsEnd_data() {
        QTest::addColumn<QString>("strategy");
        // The fight state as the tactic left it at the round's start, from
        // power 7, defence 1, aggression 6, blue control 9 and energy 100.
        QTest::addColumn<QList<int>>("applied");
        // Going for Knockout adds 3 to power and defence and costs 15 energy.
        QTest::newRow("Going for Knockout") << "Going for Knockout" << QList<int>{10, 4, 6, 9, 85};
        // Jab and Move lowers defence by 1 and aggression by 2.
        QTest::newRow("Jab and Move") << "Jab and Move" << QList<int>{7, 0, 4, 9, 100};
        // Covering Up lowers defence by 2 and aggression by 2, and raises blue's control by 1.
        QTest::newRow("Covering Up") << "Covering Up" << QList<int>{7, -1, 4, 10, 100};
        QTest::newRow("Natural") << "Natural" << QList<int>{7, 1, 6, 9, 100};
        QTest::newRow("Fighting Rough") << "Fighting Rough" << QList<int>{7, 1, 6, 9, 100};
    }

    void theRedTacticIsTakenBackAtTheRoundsEnd() {
        QFETCH(QString, strategy);
        QFETCH(QList<int>, applied);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        setRoundEnd(2, 8, 8);
        // The applied state is written into Fight before EndRound so the test can see EndRound
        // undo it for the named tactic.
        Fight.Red.Power = static_cast<fight::Int8>(applied[0]);
        Fight.Red.Defence = static_cast<fight::Int8>(applied[1]);
        Fight.Red.Aggression = static_cast<fight::Int8>(applied[2]);
        Fight.Blue.Control = static_cast<fight::Int8>(applied[3]);
        Fight.Red.Energy = applied[4];
        Roundcard->Label164->setCaption(strategy);

        fight::EndRound();

        QCOMPARE(int(Fight.Red.Power), 7);
        QCOMPARE(int(Fight.Red.Defence), 1);
        QCOMPARE(int(Fight.Red.Aggression), 6);
        QCOMPARE(int(Fight.Blue.Control), 9);
        // The knockout tactic's energy is not given back; blue's 8 points drain.
        QCOMPARE(Fight.Red.Energy, applied[4] - 8);
        // The tactic's name stays on the round card for the next round.
        QCOMPARE(Roundcard->Label164->caption(), strategy);
    }

    // Red's -5 energy costs one point under penaltyFor, so 8-7 becomes 7-7. That is a level round,
    // so every judge draws, and commentary with the summary adds one more draw for the summary
    // line.
    void aTiredFighterLosesPointsBeforeTheJudgesScore() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        setRoundEnd(5, 8, 7);
        Fight.Red.Energy = -5;
        chooseCommentary(true);
        FightSetup->SummaryBtn->setChecked(true);
        setJudgeTotals({40, 40, 40, 40, 40, 40});

        // 8 - 1 levels the round: every judge draws, then the summary.
        const std::uint32_t seed = 9001u;
        // Running the same calls once on the same seed gives each judge's draw, the summary pick
        // and the seed they leave behind.
        platform::setRandSeed(seed);
        QList<int> draws;
        for (int judge = 0; judge < 3; ++judge)
            draws << platform::random(4);
        const int summary = platform::random(3);
        const std::uint32_t after = platform::randSeed();
        // The seed is reset so EndRound makes exactly the draws just taken.
        platform::setRandSeed(seed);
        PauseLog pauses;

        fight::EndRound();

        QCOMPARE(game.messages().texts(), QStringList());
        // A seed equal to after shows that EndRound used the generator exactly three times for
        // judges and once for the summary.
        QCOMPARE(platform::randSeed(), after);
        QStringList expected;
        for (int draw : draws) {
            // A level round: 0 or 1 even, 2 red's, 3 blue's.
            expected << (draw == 3 ? "49" : "50") << (draw == 2 ? "49" : "50");
        }
        QCOMPARE(judgeTotals(), expected);
        QCOMPARE(mirroredTotals(), expected);
        const QStringList levelLines{
            "I could not separate these guys that last round",
            "There was nothing to separate these fighters in eh last round",
            "Neither fighter managed to dominate the other in that last round"};
        // With commentary the bell line is held twice, then the level-round summary line, then the
        // judges' even verdict.
        QCOMPARE(pauses.holds, (QStringList{"1800 End of Round 5", "1800 End of Round 5",
                                            "1800 " + levelLines[summary],
                                            "1800 I will score it as even, I think"}));
        // The comment line ends empty but keeps the green it was given for the verdict.
        QCOMPARE(Mainbar->Comment->caption(), QString());
        QCOMPARE(Mainbar->Comment->palette().color(QPalette::WindowText), platform::colors::green);
        // Drained by blue's 7; blue by red's 7 after the penalty.
        QCOMPARE(Fight.Red.Energy, -12);
        QCOMPARE(Fight.Blue.Energy, 93);
        // Blue's defence drops from 2 to 1 because red ended the round without energy; red's stays
        // at 1 since blue is fresh.
        QCOMPARE(int(Fight.Blue.Defence), 1);
        QCOMPARE(int(Fight.Red.Defence), 1);
    }

    // Blue stays at energy 0 through rounds 4–6 of 12, so each EndRound takes one from red's
    // defence and no decision is reached.
    void anExhaustedFighterWeakensHisOpponentsDefenceEveryRound() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        setRoundEnd(4, 0, 0);
        Fight.Blue.Energy = 0;
        for (int round = 4; round <= 6; ++round) {
            // The round label is set for each pass, as setRoundEnd sets it for a single round.
            Mainbar->RoundLB->setCaption(QString::number(round));
            fight::EndRound();
        }
        // Red's energy stays at 100 on a 0-0 round, so blue's defence is never touched.
        QCOMPARE(int(Fight.Red.Defence), 1 - 3);
        QCOMPARE(int(Fight.Blue.Defence), 2);
        QCOMPARE(int(Fight.RoundNumber), 7);
    }

    // Each commentary row holds the bell line twice, then the summary line for the margin. Red by
    // 7 falls in the 6–11 band, blue by 3 in 1–5, and red by 12 in 12–39.
    void roundSummaryGivesTheVerdictInGreen_data() {
        QTest::addColumn<bool>("commentary");
        QTest::addColumn<int>("redPoints");
        QTest::addColumn<int>("bluePoints");
        QTest::addColumn<QStringList>("holds");
        const QString bell = QStringLiteral("1800 End of Round 2");
        QTest::newRow("red by 7") << true << 10 << 3
                                  << QStringList{bell, bell,
                                                 "1800 I scored that round for " + redName};
        QTest::newRow("blue by 3")
            << true << 2 << 5
            << QStringList{bell, bell,
                           "1800 I think " + blueName + " did just enough to win that round"};
        QTest::newRow("red by 12")
            << true << 20 << 8
            << QStringList{bell, bell, "1800 That round went undoubtedly to " + redName};
        // A margin of 45 is past 39, so there is no summary line, yet the third pause still
        // happens and shows the bell line.
        QTest::newRow("margin of 45: no verdict, still a wait")
            << true << 50 << 5 << QStringList{bell, bell, bell};
        // Without commentary, even with the summary chosen, only the bell line is held.
        QTest::newRow("quick fight: no waits") << false << 10 << 3 << QStringList{bell};
    }

    void roundSummaryGivesTheVerdictInGreen() {
        QFETCH(bool, commentary);
        QFETCH(int, redPoints);
        QFETCH(int, bluePoints);
        QFETCH(QStringList, holds);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        setRoundEnd(2, redPoints, bluePoints);
        chooseCommentary(commentary);
        FightSetup->SummaryBtn->setChecked(true);
        PauseLog pauses;

        fight::EndRound();

        QCOMPARE(pauses.holds, holds);
        QCOMPARE(Mainbar->Comment->caption(), QString());
        QCOMPARE(Mainbar->Comment->palette().color(QPalette::WindowText), platform::colors::green);
    }

    // Each row's totals plus this round's cards give the decision. Split row: red 6 to blue 14
    // scores 9-10 for every judge, so 119-110 goes to red while 114-120 and 117-119 go to blue, a
    // 2-1 split for blue.
    void afterTheLastRoundTheJudgesDecide_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("commentary");
        QTest::addColumn<int>("round");
        QTest::addColumn<QList<int>>("totals");
        QTest::addColumn<int>("redPoints");
        QTest::addColumn<int>("bluePoints");
        QTest::addColumn<QStringList>("result");
        QTest::addColumn<QStringList>("holds");
        // result: winner, loser, code, the two sentences; empty: no decision.

        // This round 10-9 to red for every judge: one card to red, two level.
        QTest::newRow("10 rounds, quick: majority draw")
            << 10 << false << 10 << QList<int>{90, 90, 89, 90, 89, 90} << 14 << 6
            << QStringList{redName, blueName, "DRAWN", "The fight is a majority draw",
                           "Get it on again"}
            << QStringList{"1800 End of Round 10", "1800 End of Round 10"};
        // 10-9 on 90-85, 90-88 and 90-89 gives 100-94, 100-97 and 100-98, all three to red. With
        // commentary there are three pauses of 1800 and three of 1000.
        QTest::newRow("10 rounds with commentary: unanimous")
            << 10 << true << 10 << QList<int>{90, 85, 90, 88, 90, 89} << 14 << 6
            << QStringList{redName, blueName, "PTS", "The winner by a unanimous decision", redName}
            << QStringList{"1800 End of Round 10", "1800 End of Round 10", "1800 End of Round 10",
                           "1000 End of Round 10", "1000 End of Round 10", "1000 End of Round 10"};
        // This round 9-10 for every judge.
        QTest::newRow("12 rounds, quick: split")
            << 12 << false << 12 << QList<int>{110, 100, 105, 110, 108, 109} << 6 << 14
            << QStringList{blueName, redName, "PTS(SPLIT)", "The winner by split decision",
                           blueName}
            << QStringList{"1800 End of Round 12"};
        // 10-9 gives 150-150, 151-149 to red and 148-149 to blue: one card each is a draw, with
        // red listed first.
        QTest::newRow("15 rounds with commentary: draw")
            << 15 << true << 15 << QList<int>{140, 141, 141, 140, 138, 140} << 14 << 6
            << QStringList{redName, blueName, "DRAWN", "The fight is a draw", "Good fight"}
            << QStringList{"1800 End of Round 15", "1800 End of Round 15"};
        // Round 11 is not the last of 12, so no decision is made and the result row is empty.
        QTest::newRow("11 rounds of 12: no decision yet")
            << 12 << false << 11 << QList<int>{90, 90, 89, 90, 89, 90} << 14 << 6 << QStringList{}
            << QStringList{"1800 End of Round 11"};
    }

    void afterTheLastRoundTheJudgesDecide() {
        QFETCH(int, length);
        QFETCH(bool, commentary);
        QFETCH(int, round);
        QFETCH(QList<int>, totals);
        QFETCH(int, redPoints);
        QFETCH(int, bluePoints);
        QFETCH(QStringList, result);
        QFETCH(QStringList, holds);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        setRoundEnd(round, redPoints, bluePoints);
        chooseCommentary(commentary);
        chooseLength(length);
        setJudgeTotals(totals);
        // These captions, and "0" on RoundLB, stay in place when no decision is made; the
        // undecided rows check that.
        const QStringList before{"Winner", "Loser", "By", "", ""};
        FinalBell->WinnerLB->setCaption(before[0]);
        FinalBell->LoserLB->setCaption(before[1]);
        FinalBell->ByLB->setCaption(before[2]);
        FinalBell->RoundLB->setCaption(QStringLiteral("0"));
        PauseLog pauses;
        // The closer is built before EndRound so it is ready when the result form appears.
        ResultFormCloser closer;

        fight::EndRound();

        QCOMPARE(game.messages().texts(), QStringList());
        QCOMPARE(pauses.holds, holds);
        // An empty result row means the bout continues.
        const bool decided = !result.isEmpty();
        QCOMPARE(closer.shown, decided);
        QCOMPARE(Mainbar->FightOverLB->caption(),
                 decided ? QStringLiteral("Fight Over") : QString());
        const QStringList written{FinalBell->WinnerLB->caption(), FinalBell->LoserLB->caption(),
                                  FinalBell->ByLB->caption(), FinalBell->FIGHTENDRESULT->caption(),
                                  FinalBell->FIGHTENDRESULT2->caption()};
        if (decided) {
            // The form was modal, and no next round could be started while it was up.
            QVERIFY(closer.modal);
            QVERIFY(!closer.nextRoundOpenWhileShown);
            QCOMPARE(written, result);
            QCOMPARE(FinalBell->RoundLB->caption(), QString::number(round));
            // The fighter details form repeats the winner, loser, result code and round.
            QCOMPARE(FighterDetail->WinnerLB->caption(), result[0]);
            QCOMPARE(FighterDetail->LoserLB->caption(), result[1]);
            QCOMPARE(FighterDetail->ResultLB->caption(), result[2]);
            QCOMPARE(FighterDetail->RoundLB->caption(), QString::number(round));
        } else {
            // Only the winner, loser and "By" captions are compared against their values from
            // before.
            QCOMPARE(written.mid(0, 3), before.mid(0, 3));
            QCOMPARE(FinalBell->RoundLB->caption(), QStringLiteral("0"));
        }
        // Whether decided or not, the result form ends hidden, closed by ResultFormCloser's click
        // on OKBtn when it was shown.
        QVERIFY(!FinalBell->isVisible());
        // A decided bout offers no next round.
        QCOMPARE(Mainbar->SpeedButton972->isEnabled(), !decided);
        QCOMPARE(Mainbar->StartRound->isEnabled(), !decided);
        // The round number advances even after the last round.
        QCOMPARE(int(Fight.RoundNumber), round + 1);
    }
};

// QTEST_MAIN supplies main and the application object that PauseLog installs its filter on.
QTEST_MAIN(EndRoundTest)
#include "tst_endround.moc"
