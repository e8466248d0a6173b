/*
 * Drives whole bouts through the game's forms. The tests check that a fight replays the same from
 * a random seed, that results and memo lines agree with each other, and that errors and
 * interruptions leave the fight screen and the fighters' records as they should. Each test builds
 * a fresh GameFixture from the small seed, opens the set-up from the main screen, picks options by
 * clicking named controls and fixes the generator with platform::setRandSeed. It then either plays
 * the bout through playBout or clicks the fight screen's buttons one by one. Records are checked
 * by comparing the boutsFought query before and after.
 */
#include "support/bout.h"
#include "support/gamefixture.h"

#include "fight/Fightset.h"
#include "fight/Infight.h"
#include "fight/Scores.h"
#include "fight/Speedbar.h"
#include "fight/fightstate.h"
#include "fight/roundcardunit.h"
#include "platform/random.h"
#include "shell/Main.h"

#include <QRegularExpression>
#include <QTimer>

namespace {

struct BoutOptions {
    // The defaults match the test data's "quick, 10 rounds" row.
    QString length = QStringLiteral("Round10RB");
    QString mode = QStringLiteral("RadioButton8");
    // When set, summary and sound each add one click, on SummaryBtn and SoundOn.
    bool summary = false;
    bool sound = false;
};

// One bout between the first two middleweights of the small seed, from a
// fresh game whose generator is set to `seed` just before the set-up starts.
testing::BoutOutcome boutFromSeed(quint32 seed, const BoutOptions& options, int red = 0,
                                  int blue = 1) {
    // The fixture is destroyed on return; the outcome is returned by value, so it outlives the
    // game.
    testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
    game.start();
    testing::click(MainScreen, QStringLiteral("SpeedButton977"));
    testing::click(FightSetup, options.length);
    testing::click(FightSetup, options.mode);
    if (options.summary)
        testing::click(FightSetup, QStringLiteral("SummaryBtn"));
    if (options.sound)
        testing::click(FightSetup, QStringLiteral("SoundOn"));
    // The seed is set after the option clicks and just before the set-up, so two calls with the
    // same seed and options draw the same numbers throughout the bout.
    platform::setRandSeed(seed);
    if (!testing::setUpBout(red, blue)) {
        qWarning("the bout did not reach the fight screen");
        // A default outcome has resultShown false, which the callers' checks catch.
        return {};
    }
    return testing::playBout();
}

// Finishes the result form whenever it comes up, so that a round that happens
// to end the bout cannot leave a test waiting on it.
class ResultCloser {
public:
    // The answerer is built with no answer, so it falls back to finishResult. timesShown counts
    // every time the form came up while this object lived.
    bool closed() const { return answerer_.timesShown() > 0; }

private:
    testing::ResultAnswerer answerer_;
};

bool sameOutcome(const testing::BoutOutcome& a, const testing::BoutOutcome& b) {
    // Every field except resultShown is compared, including the seed left after the bout, so even
    // a different number of random draws makes two outcomes differ.
    return a.roundsStarted == b.roundsStarted && a.winner == b.winner && a.loser == b.loser &&
           a.method == b.method && a.round == b.round && a.sentence1 == b.sentence1 &&
           a.sentence2 == b.sentence2 && a.judgesTotals == b.judgesTotals &&
           a.redMemo == b.redMemo && a.blueMemo == b.blueMemo &&
           a.commentaryLog == b.commentaryLog && a.seedAfter == b.seedAfter;
}

// Every fighter's name with the bouts his record counts.
const QString boutsFought =
    QStringLiteral("SELECT FighterName || ':' || TitleFought FROM fighters ORDER BY FighterName");

// The records of `boutsFought` after one more bout for each of `fighters`.
QStringList withOneMoreBout(const QStringList& records, const QStringList& fighters) {
    // Each record is "name:count". Every listed fighter's count grows by one, and the order is
    // kept, so the result compares directly with the ordered query. For example, "name:3" with
    // name listed becomes "name:4".
    QStringList after;
    for (const QString& record : records) {
        const QString name = record.section(QLatin1Char(':'), 0, 0);
        // section(1) takes everything after the first colon.
        const int fought = record.section(QLatin1Char(':'), 1).toInt();
        after << name + QLatin1Char(':') +
                     QString::number(fought + (fighters.contains(name) ? 1 : 0));
    }
    return after;
}

} // namespace

class BoutTest : public QObject {
    Q_OBJECT
private slots:
    void aBoutReplaysTheSameFromTheSameSeed_data() {
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("extras");
        QTest::newRow("quick, 10 rounds") << "Round10RB"
                                          << "RadioButton8" << false;
        QTest::newRow("normal with summary and sound, 12 rounds") << "Round12RB"
                                                                  << "RadioButton7" << true;
        QTest::newRow("full, 15 rounds") << "Round15RB"
                                         << "RadioButton3" << false;
    }

    void aBoutReplaysTheSameFromTheSameSeed() {
        QFETCH(QString, length);
        QFETCH(QString, mode);
        QFETCH(bool, extras);
        // extras sets both summary and sound; the braces fill length, mode, summary and sound in
        // that order.
        const BoutOptions options{length, mode, extras, extras};
        // Two fresh games with seed 4242 must agree on every compared field.
        const testing::BoutOutcome first = boutFromSeed(4242, options);
        const testing::BoutOutcome again = boutFromSeed(4242, options);
        QVERIFY(first.resultShown);
        QVERIFY(sameOutcome(first, again));
        // Another seed makes another bout.
        QVERIFY(!sameOutcome(first, boutFromSeed(4243, options)));
    }

    void everyBoutEndsInAResultThatAddsUp() {
        // The minutes field runs from 00 to 02 and the seconds from 00 to 59, followed by a round
        // number.
        const QRegularExpression memoLine(
            QStringLiteral(R"(^Scored Knockdown: 0[0-2]:[0-5]\d of Round \d+$)"));
        QSet<QString> methods;
        for (quint32 seed = 1; seed <= 24; ++seed) {
            // Red stays on row 0 while blue cycles through rows 1 to 3: seed 1 gives 2, seed 2
            // gives 3 and seed 3 gives 1.
            const int blue = 1 + static_cast<int>(seed % 3);
            // Each bout starts from its own seed, seed * 7919, with the default options, so every
            // bout is scheduled for 10 rounds.
            const testing::BoutOutcome bout = boutFromSeed(seed * 7919u, {}, 0, blue);
            QVERIFY2(bout.resultShown, qPrintable(QString::number(seed)));
            methods << bout.method;
            const int round = bout.round.toInt();
            QVERIFY(round >= 1 && round <= 10);
            // The round the result names must be the last round started.
            QCOMPARE(bout.roundsStarted, round);
            if (bout.method == QLatin1String("KO")) {
                QCOMPARE(bout.sentence1, QStringLiteral("The winner by knockout ") + bout.winner);
                QVERIFY(bout.sentence2.endsWith(QStringLiteral(" minutes of Round ") + bout.round));
            } else if (bout.method == QLatin1String("TKO")) {
                QVERIFY(bout.sentence1.startsWith(
                    QStringLiteral("The Referee has stopped the fight after ")));
                QCOMPARE(bout.sentence2,
                         QStringLiteral("and the winner by stoppage is ") + bout.winner);
            } else {
                QVERIFY2(QStringList({"PTS", "PTS(SPLIT)", "DRAWN"}).contains(bout.method),
                         qPrintable(bout.method));
                // A points decision or a draw must go the full 10 rounds of the default length.
                QCOMPARE(round, 10);
                // Every judge scores each of the ten rounds from 6 to 10 a corner.
                for (const QString& total : bout.judgesTotals)
                    QVERIFY2(total.toInt() >= 60 && total.toInt() <= 100, qPrintable(total));
            }
            // One memo line per knockdown scored.
            const QStringList red = bout.redMemo.filter(QRegularExpression(QStringLiteral(".")));
            const QStringList blue2 = bout.blueMemo.filter(QRegularExpression(QStringLiteral(".")));
            // Filtering on "." drops empty lines, so only written memo lines are matched and
            // counted.
            for (const QString& line : red + blue2)
                QVERIFY2(memoLine.match(line).hasMatch(), qPrintable(line));
            // Compared with the knockdown totals that the global fight::Fight holds after the
            // bout.
            QCOMPARE(red.size(), int(fight::Fight.Red.KnockdownsTotal));
            QCOMPARE(blue2.size(), int(fight::Fight.Blue.KnockdownsTotal));
        }
        // At least two distinct methods must appear across the 24 bouts, so more than one branch
        // above was checked.
        QVERIFY2(methods.size() >= 2, qPrintable(QStringList(methods.values()).join(',')));
    }

    void betweenRoundsTheCardAndTheNextRoundAreOffered() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        testing::click(MainScreen, QStringLiteral("SpeedButton977"));
        // When this seed ends the bout in round 1, the test is skipped rather than failed.
        platform::setRandSeed(77);
        QVERIFY(testing::setUpBout(0, 1));
        // Declared before the first round, so a bout that ends in it still has its result form
        // answered.
        const ResultCloser closer;
        testing::click(Mainbar, QStringLiteral("SpeedButton971"));
        if (closer.closed())
            QSKIP("this seed ends the bout in round 1");
        // After a round, SpeedButton971 is off and SpeedButton973 is on.
        QVERIFY(!Mainbar->SpeedButton971->isEnabled());
        QVERIFY(Mainbar->SpeedButton973->isEnabled());
        // The round label moves on when the next round starts.
        QCOMPARE(Mainbar->RoundLB->caption(), QStringLiteral("1"));
        QCOMPARE(Mainbar->RoundlengthLB->caption(), QStringLiteral("10 Round Fight"));
        QVERIFY(Mainbar->Panel1->isVisible());
        // The card shows last round's statistics.
        testing::click(Mainbar, QStringLiteral("SpeedButton973"));
        QVERIFY(Roundcard->isVisible());
        QCOMPARE(Roundcard->RoundLB->caption(), QStringLiteral("Round 1 of a 10 Round Fight"));
        const int landed = InFightStats->RedRoundTotalLB->caption().toInt();
        const int missed = InFightStats->Label13->caption().toInt();
        if (landed > 0)
            QCOMPARE(Roundcard->RedPunchPercent->progress(), landed * 100 / (landed + missed));
        Roundcard->close();
        QVERIFY(Mainbar->isVisible());
    }

    void aCornerNeverLoadedStopsTheStartWithTheConversionError() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        // Applied to every fighter before start, so the same error arises whichever two corners
        // are chosen.
        game.sql(QStringLiteral("UPDATE fighters SET BoxingAbility = 0"));
        game.start();
        testing::click(MainScreen, QStringLiteral("SpeedButton977"));
        QVERIFY(testing::setUpBout(0, 1));
        testing::click(Mainbar, QStringLiteral("SpeedButton971"));
        QCOMPARE(game.messages().texts(), QStringList{"'RCFB' is not a valid integer value."});
        QCOMPARE(game.messages().messages().front().kind, platform::MessageKind::Error);
        // The player can try again or look at the card; no round was played.
        QVERIFY(Mainbar->SpeedButton971->isEnabled());
        QVERIFY(Mainbar->SpeedButton973->isEnabled());
        QVERIFY(!Mainbar->SpeedButton972->isEnabled());
        QCOMPARE(Mainbar->RoundTimeLB->caption(), QStringLiteral("0:00"));
    }

    void anErrorInABoutIsReportedAndTheBoutGivenUp_data() {
        QTest::addColumn<int>("round");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        // caption is what the round label is set to mid-round; each row pairs it with the message
        // it must raise.
        QTest::newRow("in the first round, within Start Fight") << 1 << "0"
                                                                << "Division by zero.";
        QTest::newRow("in a later round") << 2 << "0"
                                          << "Division by zero.";
        QTest::newRow("a number that is none, in a later round")
            << 2 << "x"
            << "'x' is not a valid integer value.";
    }

    // The round label is spoiled while a round is fought, so that its end
    // fails. The bout is given up unwritten, and the next one is fought.
    void anErrorInABoutIsReportedAndTheBoutGivenUp() {
        QFETCH(int, round);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        testing::click(MainScreen, QStringLiteral("SpeedButton977"));
        testing::click(FightSetup, QStringLiteral("RadioButton7"));
        const QStringList before = game.column(boutsFought);
        // A seed whose bout lasts four rounds.
        platform::setRandSeed(34);
        QVERIFY(testing::setUpBout(0, 1));
        // Deferred through whenIdle, so the caption is set while the clicked round is being
        // fought, not before the click.
        const auto spoilTheRound = [&caption] {
            testing::whenIdle([&caption] { Mainbar->RoundLB->setCaption(caption); });
        };
        {
            // Scoped so it stops answering before the checks below; the result form must never
            // come up for a bout that was given up.
            const testing::ResultAnswerer answerer;
            if (round == 1)
                spoilTheRound();
            testing::click(Mainbar, QStringLiteral("SpeedButton971"));
            if (round == 2) {
                // Round 1 must have ended with the bout still open before round 2 is spoiled.
                QVERIFY(Mainbar->boutLeftUnfinished());
                spoilTheRound();
                testing::click(Mainbar, QStringLiteral("SpeedButton972"));
            }
            QCOMPARE(answerer.timesShown(), 0);
        }

        QCOMPARE(game.messages().texts(), QStringList{message});
        QCOMPARE(game.messages().messages().front().kind, platform::MessageKind::Error);
        QVERIFY(!Mainbar->boutUnderWay());
        QVERIFY(!Mainbar->isVisible());
        QCOMPARE(Mainbar->RedCornerLB->caption(), QStringLiteral("Red Corner"));
        QCOMPARE(FightSetup->Label8->caption(), QStringLiteral("Blue Corner"));
        // Nothing was written for the bout that was given up.
        QCOMPARE(game.column(boutsFought), before);

        game.messages().clear();
        // A second bout with other rows must start without any message and be recorded once, for
        // its own corners.
        QVERIFY(testing::setUpBout(2, 3));
        QVERIFY(game.messages().texts().isEmpty());
        const QStringList corners{Mainbar->RedCornerLB->caption(),
                                  Mainbar->BlueCornerLB->caption()};
        QVERIFY(testing::playBout().resultShown);
        QCOMPARE(game.column(boutsFought), withOneMoreBout(before, corners));
    }

    void theFightStartResetsTheStrategyAndIntroducesTheBout() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        testing::click(MainScreen, QStringLiteral("SpeedButton977"));
        testing::click(FightSetup, QStringLiteral("Round15RB"));
        platform::setRandSeed(1915);
        QVERIFY(testing::setUpBout(0, 1));
        // A different strategy is set first, so the check below shows that the start put it back
        // to "Natural".
        Roundcard->Label164->setCaption(QStringLiteral("Going for Knockout"));
        const ResultCloser closer;
        testing::click(Mainbar, QStringLiteral("SpeedButton971"));
        QCOMPARE(Roundcard->Label164->caption(), QStringLiteral("Natural"));
        QCOMPARE(Mainbar->RoundlengthLB->caption(), QStringLiteral("15 Round Fight"));
        QCOMPARE(FinalBell->Label1->caption(), Mainbar->RedCornerLB->caption());
        QCOMPARE(FinalBell->Label2->caption(), Mainbar->BlueCornerLB->caption());
        // The energy gauges run to the corner's energy for fifteen rounds.
        QVERIFY(Mainbar->Redenergy->maxValue() >= 136);
    }

    void aBoutLeftBetweenRoundsGivesWayToANewOneAndRecordsNothing() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        testing::click(MainScreen, QStringLiteral("SpeedButton977"));
        // Taken before either bout, to show that the abandoned one adds nothing to the records.
        const QStringList before = game.column(boutsFought);
        platform::setRandSeed(77);
        QVERIFY(testing::setUpBout(0, 1));
        {
            const ResultCloser closer;
            testing::click(Mainbar, QStringLiteral("SpeedButton971"));
            if (closer.closed())
                QSKIP("this seed ends the bout in round 1");
        }
        // The player leaves after round 1: the window manager closes the fight screen.
        static_cast<QWidget*>(Mainbar)->close();
        QVERIFY(!Mainbar->isVisible());

        QVERIFY(testing::setUpBout(2, 3));
        const QStringList corners{Mainbar->RedCornerLB->caption(),
                                  Mainbar->BlueCornerLB->caption()};
        // The fight screen starts as "Done" leaves it.
        QVERIFY(Mainbar->SpeedButton971->isEnabled());
        QVERIFY(!Mainbar->SpeedButton972->isEnabled());
        QVERIFY(!Mainbar->Panel1->isVisible());
        QCOMPARE(Mainbar->RedMemo->lines().join(QString()), QString());
        QCOMPARE(Mainbar->BlueMemo->lines().join(QString()), QString());
        QCOMPARE(Mainbar->RedStatusLB->caption(), QString());
        QCOMPARE(Mainbar->Redenergy->progress(), 100);

        const testing::BoutOutcome bout = testing::playBout();
        QVERIFY(bout.resultShown);
        QVERIFY2(corners.contains(bout.winner) && corners.contains(bout.loser),
                 qPrintable(bout.winner + QStringLiteral(" v ") + bout.loser));
        // Recorded once, for the new bout's fighters only.
        QCOMPARE(game.column(boutsFought), withOneMoreBout(before, corners));
        QVERIFY(Mainbar->SpeedButton971->isEnabled());
    }

    void aSetUpStartDuringARoundIsRefusedAndTheBoutPlaysOn() {
        const BoutOptions normal{QStringLiteral("Round10RB"), QStringLiteral("RadioButton7")};
        // A reference run with the same seed and options, played without interference.
        const testing::BoutOutcome undisturbed = boutFromSeed(4242, normal);
        QVERIFY(undisturbed.resultShown);

        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        testing::click(MainScreen, QStringLiteral("SpeedButton977"));
        testing::click(FightSetup, normal.length);
        testing::click(FightSetup, normal.mode);
        const QStringList before = game.column(boutsFought);
        platform::setRandSeed(4242);
        QVERIFY(testing::setUpBout(0, 1));
        const QStringList corners{Mainbar->RedCornerLB->caption(),
                                  Mainbar->BlueCornerLB->caption()};
        // The set-up stays open behind the fight screen; the player clicks its
        // "Start Fight" during the introduction's first wait.
        bool clicked = false;
        bool cardCameUp = false;
        // Fires during the first wait inside playBout; roundInPlay records that the click came
        // while a round was running.
        testing::whenIdle([&] {
            clicked = Mainbar->roundInPlay();
            cardCameUp = testing::startFightClosingTheCard();
        });
        const testing::BoutOutcome bout = testing::playBout();

        QVERIFY(clicked);
        // The refused start must not bring up the card.
        QVERIFY(!cardCameUp);
        QCOMPARE(game.messages().texts(),
                 QStringList{"A round is still being fought. Start a new fight when it is over."});
        QCOMPARE(game.messages().messages().front().kind, platform::MessageKind::Information);
        // The refused click must leave the bout identical to the reference run, random draws
        // included, and the bout must be recorded only once.
        QVERIFY(sameOutcome(bout, undisturbed));
        QCOMPARE(game.column(boutsFought), withOneMoreBout(before, corners));
    }
};

QTEST_MAIN(BoutTest)
#include "tst_bout.moc"
