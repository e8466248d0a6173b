/*
 * Qt Test cases that drive the game's forms against a fixture database built from a small seed,
 * and check that a bout's result goes only to the two fighters who fought it, whatever the player
 * presses during a round or between rounds. Each test writes a bracket with SQL before
 * `game.start()`, takes the fighters' bout counts and the stored brackets as a baseline, then
 * plays a seeded bout. Presses are made through `testing::click`, and through callbacks queued
 * with `testing::whenIdle` before the click that opens the tournament screen, so they act on that
 * screen. Results are read back from the `fighters` and `sixteentourn` tables and from the
 * captions of the global forms (MainScreen, Mainbar, Tournament32, FightSetup, FinalBell,
 * Roundcard), which all tests share.
 */
#include "support/bout.h"
#include "support/gamefixture.h"

#include "fight/Fightset.h"
#include "fight/Scores.h"
#include "fight/Speedbar.h"
#include "fight/roundcardunit.h"
#include "platform/random.h"
#include "shell/Main.h"
#include "tournament/bouttable.h"
#include "tournament/tournament32unit.h"

namespace {

// The small seed's middleweights, in the list's surname order, and its heavyweights.
const QString bruno = QStringLiteral("Bruno Castell");
const QString carl = QStringLiteral("Carl Dunmore");
const QString abel = QStringLiteral("Abel Marsh");
const QString eli = QStringLiteral("Eli Zabrowski");
// Middleweights are listed by surname (Castell, Dunmore, Marsh, Zabrowski), so rows 0 and 1 hold
// bout 1's pair and rows 2 and 3 hold bout 2's pair, Abel and Eli.
constexpr int abelRow = 2;
constexpr int eliRow = 3;

// The text shown when a corner load is refused during a round; keptTheBout matches it as a prefix.
const QString refusal = QStringLiteral(
    "A bout is still being fought. New fighters can go into the corners when it is over.");

// Main screen buttons.
const QString redButton = QStringLiteral("SpeedButton971");
const QString blueButton = QStringLiteral("SpeedButton9714");
const QString clearFighters = QStringLiteral("SpeedButton972");
const QString mainGoToFight = QStringLiteral("SpeedButton9716");
const QString tournamentMode = QStringLiteral("SpeedButton973");
const QString listHeavy = QStringLiteral("SpeedButton975");
// Tournament screen buttons.
const QString goToFight = QStringLiteral("SpeedButton972");
// The tournament screen reuses object names from the main screen (SpeedButton971 is Red there and
// Exit Tournaments here), so a name only means something together with the form it is clicked on.
const QString exitTournaments = QStringLiteral("SpeedButton971");
const QString clearTournament = QStringLiteral("SpeedButton973");
const QString drawMiddle = QStringLiteral("SpeedButton977");
const QString resumeMiddle = QStringLiteral("SpeedButton9716");
const QString resumeHeavy = QStringLiteral("SpeedButton9713");

// Between rounds the player is asked instead, and these tests answer No.
const QString givingUp = QStringLiteral("The bout between Bruno Castell and Carl Dunmore is not "
                                        "finished. Give it up, with nothing written, and load ");

// Picks when the presses are made. It also decides which message keptTheBout looks for, and
// whether playPressing queues the presses with whenIdle or hands them to playBout's between-rounds
// hook.
enum class Moment { InARound, BetweenRounds };

// Whether a corner load was refused, during a round, or offered the player
// the choice to give the bout up, between rounds.
bool keptTheBout(testing::GameFixture& game, Moment moment) {
    // A prefix match is needed because givingUp stops at "and load ", and the question goes on
    // with the names being loaded and a '?', e.g. "…and load Abel Marsh?".
    const QString said = moment == Moment::InARound ? refusal : givingUp;
    // Every message the fixture recorded is scanned, and the first one that matches is enough, so
    // repeats of the same message make no difference.
    for (const platform::Message& message : game.messages().messages())
        if (message.text.startsWith(said))
            return true;
    return false;
}

// A seed whose bout between Bruno Castell and Carl Dunmore lasts four rounds.
constexpr quint32 boutSeed = 34;

// Every fighter's name with the bouts his record counts.
QStringList boutsOfEveryone(testing::GameFixture& game) {
    // Each line reads like "Abel Marsh: 3". Ordering by name keeps two snapshots comparable line
    // by line.
    return game.column(QStringLiteral(
        "SELECT FighterName || ': ' || TitleFought FROM fighters ORDER BY FighterName"));
}

// Works on its own copy of the records. Lines whose name is not in `fought` come back unchanged.
QStringList withOneMoreBoutFor(QStringList records, const QStringList& fought) {
    for (QString& line : records) {
        // The last ": " marks where the count starts. For "Bruno Castell: 4" the colon is at 13,
        // so the name is left(13) and the count is mid(15).
        const qsizetype colon = line.lastIndexOf(QLatin1String(": "));
        // For that line the result is left(15) "Bruno Castell: " plus 4+1, giving "Bruno Castell:
        // 5". A count that is not a number reads as 0 and becomes 1.
        if (fought.contains(line.left(colon)))
            line = line.left(colon + 2) + QString::number(line.mid(colon + 2).toInt() + 1);
    }
    return records;
}

// Every bracket row's slots 1 to 31, as stored.
QStringList storedBrackets(testing::GameFixture& game) {
    // Each empty slot is coalesced to '' so that every row keeps 31 comma-separated fields. Field
    // index k is slot k+1, so index 16 is the winner slot 17 that later tests edit.
    QStringList columns;
    for (int slot = 1; slot <= 31; ++slot)
        columns << QStringLiteral("coalesce(\"%1\", '')").arg(slot);
    return game.column(QStringLiteral("SELECT Weight || ': ' || %1 FROM sixteentourn ORDER BY "
                                      "Weight")
                           .arg(columns.join(QStringLiteral(" || ',' || "))));
}

// The slot number is put into the query as a quoted column name, while the division is bound as a
// parameter.
QString slotOf(testing::GameFixture& game, const QString& division, int slot) {
    return game
        .scalar(QStringLiteral("SELECT \"%1\" FROM sixteentourn WHERE Weight = ?").arg(slot),
                {division})
        .toString();
}

// A player's presses on the main screen and the tournament screen.
void press(const QString& what) {
    // A press unknown here records a QFAIL, which returns from this helper.
    if (what == QLatin1String("Red")) {
        MainScreen->fightergrid->selectRow(abelRow);
        testing::click(MainScreen, redButton);
    } else if (what == QLatin1String("Blue")) {
        MainScreen->fightergrid->selectRow(eliRow);
        testing::click(MainScreen, blueButton);
    } else if (what == QLatin1String("Clear Fighters")) {
        testing::click(MainScreen, clearFighters);
    } else if (what == QLatin1String("Heavy Red")) {
        testing::click(MainScreen, listHeavy);
        MainScreen->fightergrid->selectRow(0);
        testing::click(MainScreen, redButton);
    } else if (what == QLatin1String("Heavy Blue")) {
        // The list is not switched here, so "Heavy Blue" only loads a heavyweight when it comes
        // after "Heavy Red".
        MainScreen->fightergrid->selectRow(1);
        testing::click(MainScreen, blueButton);
    } else if (what == QLatin1String("Go to Fight, bout 2")) {
        // Another bout's Go to Fight, then the bout under way checked again.
        Tournament32->boutButtons[1]->click();
        testing::click(Tournament32, goToFight);
        Tournament32->boutButtons[0]->click();
    } else if (what == QLatin1String("Tournament Mode, Go to Fight")) {
        // The callback is queued before the tournament screen is opened. It then resumes the
        // middleweights, checks bout 2, presses Go to Fight and leaves that screen.
        testing::whenIdle([] {
            testing::click(Tournament32, resumeMiddle);
            Tournament32->boutButtons[1]->click();
            testing::click(Tournament32, goToFight);
            testing::click(Tournament32, exitTournaments);
        });
        testing::click(MainScreen, tournamentMode);
    } else {
        QFAIL(qPrintable(QStringLiteral("no press ") + what));
    }
}

void pressAll(const QStringList& presses) {
    for (const QString& what : presses)
        press(what);
}

// Starts the bout's rounds and makes the presses once, while round 1 is being
// fought or between rounds 1 and 2. True when they were made at that moment.
bool playPressing(Moment moment, const QStringList& presses) {
    bool madeInTime = false;
    bool made = false;
    // Can be called by whenIdle and by the between-rounds hook, which may fire more than once.
    const auto makeThem = [&] {
        // The `made` guard keeps the presses to a single run, at the first call.
        if (made)
            return;
        made = true;
        // Records whether the round state at that first call matched the moment asked for. A press
        // made at the wrong moment makes the function return false.
        madeInTime = moment == Moment::InARound ? Mainbar->roundInPlay() : !Mainbar->roundInPlay();
        pressAll(presses);
    };
    // During a round, the presses are queued to run once the bout's play leaves the event loop
    // idle.
    if (moment == Moment::InARound)
        testing::whenIdle(makeThem);
    // Between rounds, makeThem is given to playBout as its hook; an empty std::function means no
    // hook at all.
    const testing::BoutOutcome bout =
        testing::playBout({}, moment == Moment::BetweenRounds ? std::function<void()>(makeThem)
                                                              : std::function<void()>());
    // All three conditions must hold: the result form appeared, the presses were made, and they
    // were made at the intended moment.
    return bout.resultShown && made && madeInTime;
}

void chooseNormalCommentary() {
    testing::click(FightSetup, QStringLiteral("RadioButton7"));
}

// Middleweight bout 1 is Bruno Castell against Carl Dunmore, bout 2 Abel Marsh
// against Eli Zabrowski; bout 1's winner slot holds an earlier winner.
void drawTheBracket(testing::GameFixture& game) {
    // Slots 1 and 9 make bout 1, slots 5 and 13 make bout 2, and slot 17 is bout 1's winner slot.
    // Slot 17 is filled beforehand so a test can tell whether a new winner was written there.
    game.sql(QStringLiteral("UPDATE sixteentourn SET \"1\" = ?, \"9\" = ?, \"5\" = ?, \"13\" = ?, "
                            "\"17\" = 'Earlier Winner' WHERE Weight = 'Middleweight'"),
             {bruno, carl, abel, eli});
}

// From the tournament screen: the middleweight bracket's bout 1, set up and
// its card closed.
bool setUpBoutOneOfTheTournament() {
    // The calls run in screen order: resume the middleweight bracket, check bout 1, then Go to
    // Fight.
    testing::click(Tournament32, resumeMiddle);
    Tournament32->boutButtons[0]->click();
    testing::click(Tournament32, goToFight);
    // The seed is set just before the fight starts, so the rounds follow boutSeed's four-round
    // course.
    platform::setRandSeed(boutSeed);
    return testing::startFightClosingTheCard();
}

// The result form names the two who fought, and only their records count the
// bout, once each. Returns the winner.
QString creditedToTheTwoWhoFought(testing::GameFixture& game, const QStringList& before) {
    // QCOMPARE and QVERIFY return from the enclosing function when they fail, which only compiles
    // in a void function. The lambda lets these checks run while the helper still returns the
    // winner.
    [&] {
        QCOMPARE(FinalBell->Label1->caption(), bruno);
        QCOMPARE(FinalBell->Label2->caption(), carl);
        QVERIFY(QStringList({bruno, carl}).contains(FinalBell->WinnerLB->caption()));
        QCOMPARE(boutsOfEveryone(game), withOneMoreBoutFor(before, {bruno, carl}));
    }();
    // The winner is read from the result form's caption, so it is one of the two names checked
    // just above.
    return FinalBell->WinnerLB->caption();
}

// Rows of presses, each in a round and between rounds: the main screen's
// corner presses and one way in of the bout's own kind.
void addPressRows(const char* ownName, const QStringList& own) {
    // Each press list gives two rows, one for each Moment, with the moment added to the row name.
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<Moment>("moment");
    const QList<QPair<const char*, QStringList>> presses{
        {ownName, own},
        {"Red", {"Red"}},
        {"Blue", {"Blue"}},
        {"both", {"Red", "Blue"}},
        {"Clear Fighters, then a heavyweight in each",
         {"Clear Fighters", "Heavy Red", "Heavy Blue"}},
    };
    // Structured bindings take apart each pair of row name and press list.
    for (const auto& [name, list] : presses) {
        QTest::newRow(qPrintable(QStringLiteral("%1 in a round").arg(name)))
            << list << Moment::InARound;
        QTest::newRow(qPrintable(QStringLiteral("%1 between rounds").arg(name)))
            << list << Moment::BetweenRounds;
    }
}

} // namespace

// Lets Moment be used as a test-data column with addColumn and QFETCH.
Q_DECLARE_METATYPE(Moment)

class BoutFightersTest : public QObject {
    Q_OBJECT
private slots:
    void aSingleBoutIsCreditedToTheTwoWhoFoughtItWhateverIsPressed_data() {
        addPressRows("the tournament's Go to Fight", {"Tournament Mode, Go to Fight"});
    }

    void aSingleBoutIsCreditedToTheTwoWhoFoughtItWhateverIsPressed() {
        QFETCH(QStringList, presses);
        QFETCH(Moment, moment);
        // A fresh fixture for each data row, so records and brackets start the same in every row.
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        drawTheBracket(game);
        game.start();
        const QStringList before = boutsOfEveryone(game);
        const QStringList bracketsBefore = storedBrackets(game);
        testing::click(MainScreen, QStringLiteral("SpeedButton977"));
        chooseNormalCommentary();
        platform::setRandSeed(boutSeed);
        // Rows 0 and 1 are the middleweights Bruno and Carl, which the captions below confirm.
        QVERIFY(testing::setUpBout(0, 1));
        QCOMPARE(Mainbar->RedCornerLB->caption(), bruno);
        QCOMPARE(Mainbar->BlueCornerLB->caption(), carl);

        // Presses made during this single bout must not turn it into a different bout.
        QVERIFY(playPressing(moment, presses));

        creditedToTheTwoWhoFought(game, before);
        // A single bout writes nothing into any bracket, even after the tournament screen's Go to
        // Fight was pressed.
        QCOMPARE(storedBrackets(game), bracketsBefore);
        // The bout is still not marked as a tournament bout.
        QVERIFY(FightSetup->tournamentmode->isHidden());
        // Each press during a round must have been refused, and each between rounds must have
        // asked the giving-up question, which the fixture answers No.
        QVERIFY(keptTheBout(game, moment));

        // Over, the bout lets the corners be filled again.
        game.messages().clear();
        // With the bout over, clearing and loading a heavyweight must go through without a refusal
        // or a question.
        testing::click(MainScreen, clearFighters);
        testing::click(MainScreen, listHeavy);
        MainScreen->fightergrid->selectRow(0);
        testing::click(MainScreen, redButton);
        QCOMPARE(Mainbar->RedCornerLB->caption(), QStringLiteral("Hugo Brandt"));
        QVERIFY(game.messages().texts().isEmpty());
    }

    void aTournamentBoutIsCreditedToTheTwoWhoFoughtItWhateverIsPressed_data() {
        addPressRows("another bout's Go to Fight", {"Go to Fight, bout 2"});
    }

    void aTournamentBoutIsCreditedToTheTwoWhoFoughtItWhateverIsPressed() {
        QFETCH(QStringList, presses);
        QFETCH(Moment, moment);
        // The tournament variant: bout 1 is started from the bracket, and presses come from the
        // main screen or from another bout's Go to Fight.
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        drawTheBracket(game);
        game.start();
        const QStringList before = boutsOfEveryone(game);
        chooseNormalCommentary();
        bool played = false;
        // The whole bout runs inside the callback while the tournament screen is up. `played`
        // carries the outcome out, because a QVERIFY inside the lambda only returns from the
        // lambda.
        testing::whenIdle([&] {
            QVERIFY(setUpBoutOneOfTheTournament());
            played = playPressing(moment, presses);
            testing::click(Tournament32, exitTournaments);
        });
        // Opens the tournament screen, which runs the queued callback.
        testing::click(MainScreen, tournamentMode);

        // Checked after the screen is closed, since a false value could not end the test from
        // inside the callback.
        QVERIFY(played);
        const QString winner = creditedToTheTwoWhoFought(game, before);
        // The tournament bout replaces 'Earlier Winner' in bout 1's winner slot.
        QCOMPARE(slotOf(game, QStringLiteral("Middleweight"), 17), winner);
        QCOMPARE(Tournament32->Label3->caption(), bruno);
        QCOMPARE(Tournament32->Label5->caption(), carl);
    }

    // "Exit Tournaments" during a round frees the main screen once the round
    // is over; its Go to Fight and corner presses still leave the bout a
    // tournament bout between the same two.
    void aTournamentBoutLeftOpenOnTheMainScreenStillCountsForItsBracket() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        drawTheBracket(game);
        game.start();
        const QStringList before = boutsOfEveryone(game);
        chooseNormalCommentary();
        // A round is started from the fight bar, and Exit Tournaments is queued to run during that
        // round.
        testing::whenIdle([&] {
            QVERIFY(setUpBoutOneOfTheTournament());
            // The inner whenIdle fires while the round started on the next line is still being
            // fought.
            testing::whenIdle([] { testing::click(Tournament32, exitTournaments); });
            testing::click(Mainbar, QStringLiteral("SpeedButton971"));
        });
        testing::click(MainScreen, tournamentMode);
        // After leaving, the tournament screen is closed, but the bout is still under way and the
        // main screen is not blocked by a modal form.
        QVERIFY(!Tournament32->isVisible());
        QVERIFY(Mainbar->boutUnderWay());
        QVERIFY(!platform::isHeldBehindModal(MainScreen));

        // Go to Fight on the main screen brings back the bout left open. The Red and Blue loads
        // after it must ask the giving-up question, which is answered No.
        testing::click(MainScreen, mainGoToFight);
        pressAll({"Red", "Blue"});
        QVERIFY(keptTheBout(game, Moment::BetweenRounds));
        const testing::ResultAnswerer answerer;
        // The round counter only bounds the loop to at most nine more clicks of the fight bar's
        // next-round button, stopping as soon as the result form has appeared.
        for (int round = 2; round <= 10 && answerer.timesShown() == 0; ++round)
            testing::click(Mainbar, QStringLiteral("SpeedButton972"));
        // The result form must be shown exactly once, which rules out both an unfinished bout and
        // a bout written twice.
        QCOMPARE(answerer.timesShown(), 1);

        // The bout still counts for its bracket: Bruno and Carl are credited, and the winner lands
        // in slot 17.
        const QString winner = creditedToTheTwoWhoFought(game, before);
        QCOMPARE(slotOf(game, QStringLiteral("Middleweight"), 17), winner);
    }

    void aCornerLoadBetweenRoundsOffersToGiveTheBoutUp_data() {
        QTest::addColumn<bool>("tournament");
        QTest::addColumn<bool>("givenUp");
        QTest::newRow("the main screen's Red, given up") << false << true;
        QTest::newRow("the main screen's Red, kept") << false << false;
        QTest::newRow("another bout's Go to Fight, given up") << true << true;
        QTest::newRow("another bout's Go to Fight, kept") << true << false;
    }

    void aCornerLoadBetweenRoundsOffersToGiveTheBoutUp() {
        QFETCH(bool, tournament);
        QFETCH(bool, givenUp);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        drawTheBracket(game);
        game.start();
        const QStringList before = boutsOfEveryone(game);
        chooseNormalCommentary();
        QString winner;
        const auto fightBoutOneThenPress = [&] {
            {
                // The answerer lives only in this block, so it checks that the single round played
                // showed no result form before the corner load.
                const testing::ResultAnswerer answerer;
                testing::click(Mainbar, QStringLiteral("SpeedButton971"));
                QCOMPARE(answerer.timesShown(), 0);
            }
            // After one round of four the bout is left unfinished, which is what makes the next
            // press ask the question.
            QVERIFY(Mainbar->boutLeftUnfinished());
            // Sets the answer to the giving-up question: yes gives the bout up, no keeps it.
            game.messages().answerQuestions(givenUp);
            // Another bout's Go to Fight loads both Abel and Eli, while the main screen's Red
            // loads only Abel.
            press(tournament ? "Go to Fight, bout 2" : "Red");
            // Only one message may appear, e.g. "…and load Abel Marsh and Eli Zabrowski?" for the
            // tournament or "…and load Abel Marsh?" for Red.
            QCOMPARE(game.messages().texts(),
                     QStringList{givingUp +
                                 (tournament ? abel + QStringLiteral(" and ") + eli : abel) +
                                 QLatin1Char('?')});
            // When the bout is given up, no record changes, and only the newly loaded fighters
            // stay in the corners.
            if (givenUp) {
                // Nothing written; the fight forms as "Done" leaves them, but
                // for the fighters just loaded.
                QCOMPARE(boutsOfEveryone(game), before);
                QVERIFY(!Mainbar->isVisible());
                QVERIFY(!Mainbar->boutUnderWay());
                QCOMPARE(Mainbar->RedCornerLB->caption(), abel);
                // The main screen's Red leaves the blue corner showing its placeholder, so Eli is
                // loaded and the fight set up by hand before the new bout starts.
                QCOMPARE(Mainbar->BlueCornerLB->caption(),
                         tournament ? eli : QStringLiteral("Blue Corner"));
                QCOMPARE(MainScreen->BlueCornerLB->caption(), tournament ? eli : QString());
                if (!tournament) {
                    press("Blue");
                    testing::click(MainScreen, mainGoToFight);
                }
                QCOMPARE(FightSetup->Label8->caption(), eli);
                QVERIFY(testing::startFightClosingTheCard());
                const testing::BoutOutcome bout = testing::playBout();
                QVERIFY(bout.resultShown);
                winner = bout.winner;
            } else {
                // When the bout is kept, it stays unfinished with Bruno still in red, and rounds
                // are clicked until the result form appears or the next-round button is disabled.
                QVERIFY(Mainbar->boutLeftUnfinished());
                QCOMPARE(Mainbar->RedCornerLB->caption(), bruno);
                // The answerer's callback reads the winner from the result form before
                // finishResult closes it.
                const testing::ResultAnswerer answerer([&] {
                    winner = FinalBell->WinnerLB->caption();
                    testing::finishResult();
                });
                // The enabled check stops the loop if the bout ends without a result form, and the
                // count below then fails.
                while (answerer.timesShown() == 0 && Mainbar->SpeedButton972->isEnabled())
                    testing::click(Mainbar, QStringLiteral("SpeedButton972"));
                QCOMPARE(answerer.timesShown(), 1);
            }
        };
        if (tournament) {
            testing::whenIdle([&] {
                QVERIFY(setUpBoutOneOfTheTournament());
                fightBoutOneThenPress();
                testing::click(Tournament32, exitTournaments);
            });
            testing::click(MainScreen, tournamentMode);
        } else {
            testing::click(MainScreen, QStringLiteral("SpeedButton977"));
            platform::setRandSeed(boutSeed);
            QVERIFY(testing::setUpBout(0, 1));
            fightBoutOneThenPress();
        }

        // Credit goes to whichever pair was actually fought. The test expects the kept tournament
        // bout's winner in slot 17, and a given-up tournament's bout 2 winner in slot 18; slot 17
        // keeps 'Earlier Winner' in every other case.
        const QStringList fought = givenUp ? QStringList{abel, eli} : QStringList{bruno, carl};
        QVERIFY(fought.contains(winner));
        QCOMPARE(boutsOfEveryone(game), withOneMoreBoutFor(before, fought));
        // A tournament bout's winner in the slot of the bout he fought.
        QCOMPARE(slotOf(game, QStringLiteral("Middleweight"), 17),
                 tournament && !givenUp ? winner : QStringLiteral("Earlier Winner"));
        QCOMPARE(slotOf(game, QStringLiteral("Middleweight"), 18),
                 tournament && givenUp ? winner : QString());
    }

    // What the main screen shows after "Done" is what the next set-up fights.
    void doneEmptiesTheMainScreensCornersAndItsDivision() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        testing::click(MainScreen, QStringLiteral("SpeedButton977"));
        platform::setRandSeed(boutSeed);
        // A single bout without a bracket, played to its result, after which the main screen's
        // corners and division caption must be empty.
        QVERIFY(testing::setUpBout(0, 1));
        QVERIFY(testing::playBout().resultShown);
        QCOMPARE(MainScreen->RedCornerLB->caption(), QString());
        QCOMPARE(MainScreen->BlueCornerLB->caption(), QString());
        QCOMPARE(MainScreen->BoutLB->caption(), QString());

        // A heavyweight is no longer held to the last bout's division, and a
        // bout with only him loaded is not started.
        pressAll({"Heavy Red"});
        // Only the red corner is loaded, so Go to Fight must not start a bout and must report that
        // no fighters are selected.
        testing::click(MainScreen, mainGoToFight);
        QVERIFY(!testing::startFightClosingTheCard());
        QCOMPARE(MainScreen->RedCornerLB->caption(), QStringLiteral("Hugo Brandt"));
        QCOMPARE(MainScreen->BlueCornerLB->caption(), QString());
        QCOMPARE(game.messages().texts(),
                 QStringList{QStringLiteral("You have not selected any fighters")});
    }

    // A tournament bout given up by the set-up the main screen opened, then
    // corners from the main screen's list: the bout is a single bout.
    void theTournamentMarkFollowsTheBoutBeingSetUp() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        drawTheBracket(game);
        game.start();
        const QStringList before = boutsOfEveryone(game);
        const QStringList bracketsBefore = storedBrackets(game);
        chooseNormalCommentary();
        testing::whenIdle([&] {
            // One round of the tournament bout is played, with no result, before leaving the
            // tournament screen.
            QVERIFY(setUpBoutOneOfTheTournament());
            const testing::ResultAnswerer answerer;
            testing::click(Mainbar, QStringLiteral("SpeedButton971"));
            QCOMPARE(answerer.timesShown(), 0);
            testing::click(Tournament32, exitTournaments);
        });
        testing::click(MainScreen, tournamentMode);
        // The bout is left unfinished, and the main screen's Go to Fight reopens it still marked
        // as a tournament bout.
        QVERIFY(Mainbar->boutLeftUnfinished());
        testing::click(MainScreen, mainGoToFight);
        QVERIFY(FightSetup->tournamentmode->isVisible());
        QVERIFY(testing::startFightClosingTheCard());

        // Between rounds, Red and Blue load Abel and Eli with no question shown, which the empty
        // message list below confirms. The tournament mark must go with the old bout.
        pressAll({"Red", "Blue"});
        QVERIFY(FightSetup->tournamentmode->isHidden());
        QVERIFY(testing::startFightClosingTheCard());
        QCOMPARE(Mainbar->RedCornerLB->caption(), abel);
        QCOMPARE(Mainbar->BlueCornerLB->caption(), eli);
        QVERIFY(testing::playBout().resultShown);
        QCOMPARE(boutsOfEveryone(game), withOneMoreBoutFor(before, {abel, eli}));
        // The new bout is a single bout, so no bracket changes, and only Abel and Eli gain a bout.
        QCOMPARE(storedBrackets(game), bracketsBefore);
        QVERIFY(game.messages().texts().isEmpty());
    }

    void aFinishedBoutIsWrittenOnceAndLeavesNothingToStart_data() {
        QTest::addColumn<bool>("tournament");
        QTest::addColumn<quint32>("seed");
        // Seeds whose bout between Bruno Castell and Carl Dunmore goes the
        // ten rounds, and ends by a knockout in round 5.
        QTest::newRow("a single bout over the distance") << false << 2u;
        // Seed 2 runs Bruno v Carl the full ten rounds, and seed 4 ends it by a knockout in round
        // 5.
        QTest::newRow("a single bout ended by a knockout") << false << 4u;
        QTest::newRow("a tournament bout over the distance") << true << 2u;
        QTest::newRow("a tournament bout ended by a knockout") << true << 4u;
    }

    // The card opened between rounds stays up while the rounds go on; once
    // "Done" has finished the bout, no form of it is left to bring it back,
    // and the fight screen's buttons start nothing.
    void aFinishedBoutIsWrittenOnceAndLeavesNothingToStart() {
        QFETCH(bool, tournament);
        QFETCH(quint32, seed);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        drawTheBracket(game);
        game.start();
        const QStringList before = boutsOfEveryone(game);
        bool cardOpenForARound = false;
        QString winner;
        // The same checks run for the single bout and for the tournament bout once each has been
        // set up.
        const auto playWithTheCardOpen = [&] {
            const testing::BoutOutcome bout = testing::playBout({}, [&] {
                // The hook opens the round card between rounds when it is hidden. If a later break
                // finds it still visible, the card stayed open through a round.
                if (!Roundcard->isVisible())
                    testing::click(Mainbar, QStringLiteral("SpeedButton973"));
                else
                    cardOpenForARound = true;
            });
            QVERIFY(bout.resultShown);
            winner = bout.winner;
            QVERIFY(!Roundcard->isVisible());
            QVERIFY(!Mainbar->isVisible());
            QVERIFY(!Mainbar->SpeedButton972->isEnabled());
            // Whatever way the fight screen's buttons were reached.
            const testing::ResultAnswerer answerer;
            // The click handlers are called directly, skipping the disabled state, so a finished
            // bout must not show the result form again or restart.
            Mainbar->SpeedButton972Click();
            Mainbar->SpeedButton971Click();
            QCOMPARE(answerer.timesShown(), 0);
            QVERIFY(!Mainbar->isVisible());
            QVERIFY(!Mainbar->boutUnderWay());
            QVERIFY(!Mainbar->Panel1->isVisible());
            // The fight bar's corners are back to their placeholder captions.
            QCOMPARE(Mainbar->RedCornerLB->caption(), QStringLiteral("Red Corner"));
        };
        if (tournament) {
            testing::whenIdle([&] {
                testing::click(Tournament32, resumeMiddle);
                Tournament32->boutButtons[0]->click();
                testing::click(Tournament32, goToFight);
                platform::setRandSeed(seed);
                QVERIFY(testing::startFightClosingTheCard());
                playWithTheCardOpen();
                testing::click(Tournament32, exitTournaments);
            });
            testing::click(MainScreen, tournamentMode);
        } else {
            testing::click(MainScreen, QStringLiteral("SpeedButton977"));
            MainScreen->fightergrid->selectRow(0);
            testing::click(MainScreen, redButton);
            MainScreen->fightergrid->selectRow(1);
            testing::click(MainScreen, blueButton);
            testing::click(MainScreen, mainGoToFight);
            platform::setRandSeed(seed);
            QVERIFY(testing::startFightClosingTheCard());
            playWithTheCardOpen();
        }

        // Fails if the card was never seen still open at a later break.
        QVERIFY(cardOpenForARound);
        QCOMPARE(boutsOfEveryone(game), withOneMoreBoutFor(before, {bruno, carl}));
        QCOMPARE(slotOf(game, QStringLiteral("Middleweight"), 17),
                 tournament ? winner : QStringLiteral("Earlier Winner"));
        QVERIFY(game.messages().texts().isEmpty());
    }

    void aWinnerGoesOnlyIntoABracketThatStillHoldsHisBout_data() {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<Moment>("moment");
        QTest::addColumn<bool>("carried");
        QTest::newRow("nothing pressed: the bout fought again replaces its winner")
            << QStringList{} << Moment::InARound << true;
        QTest::newRow("Clear Tournament in a round")
            << QStringList{"Clear Tournament"} << Moment::InARound << false;
        QTest::newRow("Clear Tournament between rounds")
            << QStringList{"Clear Tournament"} << Moment::BetweenRounds << false;
        QTest::newRow("a new draw")
            << QStringList{"By Fights", "Draw Middle"} << Moment::InARound << false;
        // Whatever the screen shows or has checked, the bout is the one its
        // "Go to Fight" started.
        const QList<QPair<const char*, QStringList>> looks{
            {"another bout checked", {"Check bout 2"}},
            {"the final checked", {"Check the final"}},
            {"another division resumed", {"Resume Heavy"}},
        };
        for (const auto& [name, presses] : looks) {
            QTest::newRow(qPrintable(QStringLiteral("%1 in a round").arg(name)))
                << presses << Moment::InARound << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 between rounds").arg(name)))
                << presses << Moment::BetweenRounds << true;
        }
    }

    void aWinnerGoesOnlyIntoABracketThatStillHoldsHisBout() {
        QFETCH(QStringList, presses);
        QFETCH(Moment, moment);
        QFETCH(bool, carried);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        drawTheBracket(game);
        // Heavyweight slot 17 is filled so that a resumed heavyweight bracket shows 'Heavy Winner'
        // in the screen's slot 17.
        game.sql(QStringLiteral(
            "UPDATE sixteentourn SET \"17\" = 'Heavy Winner' WHERE Weight = 'Heavyweight'"));
        game.start();
        const QStringList before = boutsOfEveryone(game);
        chooseNormalCommentary();
        QStringList bracketsAfterThePresses;
        QString shownWinnerSlot;
        const auto pressThem = [&] {
            // A non-empty snapshot means the presses were already made, so later between-rounds
            // breaks skip them.
            if (!bracketsAfterThePresses.isEmpty())
                return;
            for (const QString& what : presses) {
                if (what == QLatin1String("Clear Tournament"))
                    testing::click(Tournament32, clearTournament);
                else if (what == QLatin1String("By Fights"))
                    Tournament32->OrderBy->button(2)->click();
                else if (what == QLatin1String("Draw Middle"))
                    testing::click(Tournament32, drawMiddle);
                else if (what == QLatin1String("Resume Heavy"))
                    testing::click(Tournament32, resumeHeavy);
                else if (what == QLatin1String("Check bout 2"))
                    Tournament32->boutButtons[1]->click();
                else if (what == QLatin1String("Check the final"))
                    Tournament32->boutButtons[14]->click();
            }
            // The brackets right after the presses become the baseline. Clear Tournament or a new
            // draw may already have changed them.
            bracketsAfterThePresses = storedBrackets(game);
        };
        testing::whenIdle([&] {
            QVERIFY(setUpBoutOneOfTheTournament());
            if (moment == Moment::InARound)
                testing::whenIdle(pressThem);
            QVERIFY(testing::playBout({}, moment == Moment::BetweenRounds
                                              ? std::function<void()>(pressThem)
                                              : std::function<void()>())
                        .resultShown);
            // bracketSlots[16] is the screen's slot 17, which shows the bracket currently on
            // display.
            shownWinnerSlot = Tournament32->bracketSlots[16]->caption();
            testing::click(Tournament32, exitTournaments);
        });
        testing::click(MainScreen, tournamentMode);

        QVERIFY(!bracketsAfterThePresses.isEmpty());
        // Every row checks that the two who fought are credited, and that the sum of TournyWins
        // below stays zero because bout 1 is not a final.
        const QString winner = creditedToTheTwoWhoFought(game, before);
        // No tournament was won: the bout fought was no final.
        QCOMPARE(game.scalar(QStringLiteral("SELECT SUM(TournyWins) FROM fighters")).toInt(), 0);
        // `carried` says whether the bracket still held Bruno v Carl as bout 1 after the presses.
        if (carried) {
            // In his bout's slot of his division's bracket, and nowhere else.
            QStringList expected = bracketsAfterThePresses;
            // Only the Middleweight row should differ from the baseline, and only in its slot-17
            // field.
            for (QString& row : expected) {
                if (!row.startsWith(QLatin1String("Middleweight: ")))
                    continue;
                // mid(14) drops "Middleweight: ", which is 12 letters plus ": ".
                QStringList names = row.mid(14).split(QLatin1Char(','));
                // Field index 16 is slot 17.
                names[16] = winner;
                row = QStringLiteral("Middleweight: ") + names.join(QLatin1Char(','));
            }
            QCOMPARE(storedBrackets(game), expected);
            // The screen shows it when it shows his bracket.
            QCOMPARE(shownWinnerSlot, presses == QStringList{"Resume Heavy"}
                                          ? QStringLiteral("Heavy Winner")
                                          : winner);
            // No message when the winner is carried.
            QVERIFY(game.messages().texts().isEmpty());
        } else {
            // The bracket is left exactly as the presses made it, and one message says the result
            // is in the records but not in the bracket.
            QCOMPARE(storedBrackets(game), bracketsAfterThePresses);
            QCOMPARE(game.messages().texts(),
                     QStringList{QStringLiteral("%1 is not carried into the bracket: first-round "
                                                "bout 1 of the Middleweight bracket is no longer "
                                                "%2 v %3. The result is in both fighters' "
                                                "records.")
                                     .arg(winner, bruno, carl)});
        }
    }
};

QTEST_MAIN(BoutFightersTest)
#include "tst_boutfighters.moc"
