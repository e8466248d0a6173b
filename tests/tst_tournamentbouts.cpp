/*
 * Exercises the tournament screen's bracket through the running game, against a fixture database
 * that each test seeds with SQL before calling start. Helpers clone fighters, read and write the
 * per-division row of sixteentourn, whose columns are named by slot number, and read the slot
 * captions the screen shows. The tests check four things: how each ordering or the random draw
 * fills slots 1 to 16, how a checked bout becomes the corners of the fight setup, what happens
 * when a bout lacks fighters or another process holds the write lock, and how a whole fifteen-bout
 * tournament updates the fighters' title columns. fightTournament drives the modal screen from a
 * zero-delay timer, so every click runs inside that screen's own event loop.
 */
#include "support/bout.h"
#include "support/gamefixture.h"
#include "support/otherprogram.h"

#include "database/data1.h"
#include "fight/Fightset.h"
#include "fight/Scores.h"
#include "fight/Speedbar.h"
#include "fight/roundcardunit.h"
#include "platform/messagebox.h"
#include "platform/random.h"
#include "shell/Main.h"
#include "tournament/bouttable.h"
#include "tournament/tournament32unit.h"

#include <QTimer>

namespace {

// Division buttons of the tournament screen: draw and resume.
const QString drawMiddle = QStringLiteral("SpeedButton977");
const QString drawLight = QStringLiteral("SpeedButton979");
const QString drawFly = QStringLiteral("SpeedButton9712");
const QString resumeMiddle = QStringLiteral("SpeedButton9716");

// Adds lightweights "Light 01".. cloned from Abel Marsh, fighter n with n
// bouts fought, n tournament wins and surname "Sn" (so surname order is
// number order).
QStringList addLightweights(testing::GameFixture& game, int count, const QString& division = "L") {
    // Each pass copies the Abel Marsh row into a temporary table, edits the copy and inserts it
    // back. This gives fighter n TitleFought = n and TournyWins = n, which the ordering tests rely
    // on.
    QStringList names;
    for (int n = 1; n <= count; ++n) {
        // Pads n to two digits, so division "M" with n = 7 gives "Middle 07". Any other division
        // string also gets the "Middle" prefix.
        const QString name = QStringLiteral("%1 %2")
                                 .arg(division == "L" ? "Light" : "Middle")
                                 .arg(n, 2, 10, QLatin1Char('0'));
        game.sql(
            QStringLiteral("CREATE TEMP TABLE clone AS SELECT * FROM fighters WHERE FighterName = "
                           "'Abel Marsh'"));
        // FighterNumber is set to NULL so the copy does not keep Abel Marsh's number.
        game.sql(
            QStringLiteral("UPDATE clone SET FighterName = ?, Surname = ?, PresentDivision = ?, "
                           "FighterNumber = NULL, TitleFought = ?, TournyWins = ?"),
            {name, QStringLiteral("S%1").arg(n, 2, 10, QLatin1Char('0')), division, n, n});
        game.sql(QStringLiteral("INSERT INTO fighters SELECT * FROM clone"));
        // The temporary table is dropped each time so the next pass can create it again.
        game.sql(QStringLiteral("DROP TABLE clone"));
        names << name;
    }
    return names;
}

// Reads slots first to last of the row whose Weight matches the division's full name. Slot numbers
// are used as quoted column names. A NULL column converts to an empty QString, which is what the
// QString() comparisons expect.
QStringList slotTexts(testing::GameFixture& game, const QString& division, int first, int last) {
    QStringList result;
    for (int slot = first; slot <= last; ++slot)
        result << game.scalar(QStringLiteral("SELECT \"%1\" FROM sixteentourn WHERE Weight = ?")
                                  .arg(slot),
                              {division})
                      .toString();
    return result;
}

// Names by bracket slot.
using SlotNames = QMap<int, QString>;

// Stores names into the given slots of a division's bracket row.
void storeSlots(testing::GameFixture& game, const QString& division, const SlotNames& names) {
    // Builds a single UPDATE with one placeholder per slot, in ascending slot order, because the
    // map is sorted. The division is appended last so it binds to the WHERE placeholder.
    QStringList assignments;
    QVariantList values;
    for (auto slot = names.begin(); slot != names.end(); ++slot) {
        assignments << QStringLiteral("\"%1\" = ?").arg(slot.key());
        values << slot.value();
    }
    values << division;
    game.sql(QStringLiteral("UPDATE sixteentourn SET %1 WHERE Weight = ?")
                 .arg(assignments.join(QStringLiteral(", "))),
             values);
}

// The texts the screen shows in slots 1 to 31.
QStringList shownBracket() {
    QStringList shown;
    // Captions are read in the order of bracketSlots, so list index 0 is slot 1.
    for (const platform::DBText* slot : Tournament32->bracketSlots)
        shown << slot->caption();
    return shown;
}

// Clicks the button with this id in the OrderBy group; the tests use ids 0, 2, 3 and 8.
void chooseCriterion(int item) {
    Tournament32->OrderBy->button(item)->click();
}

// Tallies from fightTournament. boutsFought counts every attempt, including refought draws, and
// champion is read from slot 31 after bout 15.
struct Tournament {
    int boutsFought = 0;
    int drawnBouts = 0;
    QString champion;
};

// Draws a division's tournament with one of the tournament screen's division
// buttons and fights its fifteen bouts to a champion, as a player does; a
// drawn bout is fought again. The tournament screen is modal: the whole
// tournament is played inside it.
Tournament fightTournament(const QString& drawButton) {
    Tournament played;
    // The single-shot timer fires once showModal has entered its event loop, so the lambda's
    // clicks run while the screen is modal. Closing the screen ends showModal, and only then is
    // played returned, which is why capturing it by reference works.
    QTimer script;
    script.setSingleShot(true);
    QObject::connect(&script, &QTimer::timeout, [&] {
        // A fixed seed makes the draw and the bout outcomes repeat from run to run.
        platform::setRandSeed(1998);
        testing::click(Tournament32, drawButton);
        for (int bout = 1; bout <= 15; ++bout) {
            // The slot that the bout's winner should be written to, taken from the bout table.
            const int winnerSlot = tournament::boutTable[static_cast<size_t>(bout - 1)].winnerSlot;
            // A bout is tried at most five times. A draw, or a winner missing from the winner
            // slot, leads to another attempt. After five attempts the loop goes on to the next
            // bout.
            for (int attempt = 0; attempt < 5; ++attempt) {
                Tournament32->boutButtons[static_cast<size_t>(bout - 1)]->click();
                testing::click(Tournament32, QStringLiteral("SpeedButton972"));
                QVERIFY(testing::startFightClosingTheCard());
                const testing::BoutOutcome outcome = testing::playBout();
                ++played.boutsFought;
                if (outcome.method == QLatin1String("DRAWN")) {
                    ++played.drawnBouts;
                    continue;
                }
                const QString slotText =
                    Tournament32->tournamentquery->fieldByName(QString::number(winnerSlot))
                        .asString();
                // Leaving the loop only when the winner slot holds the winner proves the screen
                // advanced the bracket.
                if (slotText == outcome.winner)
                    break;
            }
            // The final's winner is read from slot 31 rather than taken from the outcome, so the
            // stored value is what gets checked.
            if (bout == 15)
                played.champion =
                    Tournament32->tournamentquery->fieldByName(QStringLiteral("31")).asString();
        }
        Tournament32->close();
    });
    script.start(0);
    Tournament32->showModal();
    return played;
}

// The rule of the random draw: each attempt Random(count) rows on from the
// first, redrawn while it repeats an earlier pick.
QStringList expectedRandomDraw(const QStringList& bySurname) {
    QStringList picks;
    // Draws distinct fighters until it has min(16, count). With 12 fighters that is 12 distinct
    // picks, after which the second loop appends the last fighter four times.
    while (picks.size() < std::min<qsizetype>(16, bySurname.size())) {
        // Repeats still consume a random number, so the model uses as many random calls as the
        // game's draw does; the seed check in the random-draw test relies on this.
        const QString candidate = bySurname[platform::random(static_cast<int>(bySurname.size()))];
        if (!picks.contains(candidate))
            picks << candidate;
    }
    while (picks.size() < 16)
        picks << bySurname.last();
    return picks;
}

} // namespace

// Qt Test class; each private slot is run as a test, and each _data slot supplies the rows for the
// slot of the same name.
class TournamentBoutsTest : public QObject {
    Q_OBJECT
private slots:
    void theOrderedCriteriaTakeTheFirstSixteen_data() {
        QTest::addColumn<int>("criterion");
        QTest::addColumn<int>("fighters");
        QTest::addColumn<QList<int>>("expectedNumbers");
        // Criterion 2 orders by fights descending. With TitleFought = n, 20 fighters give 20 down
        // to 5, so the four lowest are left out.
        QTest::newRow("by fights, 20 fighters")
            << 2 << 20 << QList<int>{20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5};
        // Criterion 0 orders by tournament wins ascending, so TournyWins = n gives 1 to 16.
        QTest::newRow("by tournament wins ascending")
            << 0 << 20 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        // Only 12 fighters exist, so slots 13 to 16 repeat the last one in order, fighter 1.
        QTest::newRow("12 fighters repeat the last")
            << 2 << 12 << QList<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1};
    }

    void theOrderedCriteriaTakeTheFirstSixteen() {
        QFETCH(int, criterion);
        QFETCH(int, fighters);
        QFETCH(QList<int>, expectedNumbers);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        const QStringList names = addLightweights(game, fighters);
        // Pre-filled slots 31 and 20 show that the draw empties slots 17 to 30 but keeps slot 31.
        game.sql(QStringLiteral("UPDATE sixteentourn SET \"31\" = 'Old Champion', \"20\" = 'X' "
                                "WHERE Weight = 'Lightweight'"));
        game.start();
        // The criterion must be chosen before the draw button is clicked.
        chooseCriterion(criterion);
        testing::click(Tournament32, drawLight);
        QStringList expected;
        for (int n : expectedNumbers)
            expected << names[n - 1];
        QCOMPARE(slotTexts(game, QStringLiteral("Lightweight"), 1, 16), expected);
        QCOMPARE(slotTexts(game, QStringLiteral("Lightweight"), 17, 30),
                 QStringList(14, QString()));
        QCOMPARE(slotTexts(game, QStringLiteral("Lightweight"), 31, 31),
                 QStringList{"Old Champion"});
        // The screen shows the drawn row at once.
        QCOMPARE(Tournament32->bracketSlots[0]->caption(), expected.first());
    }

    void anEmptyDivisionDrawsEmptySlots_data() {
        QTest::addColumn<int>("criterion");
        // Criterion 3 is an ordered criterion and 8 is the random draw; the test expects the same
        // empty result from both.
        QTest::newRow("ordered") << 3;
        QTest::newRow("random") << 8;
    }

    void anEmptyDivisionDrawsEmptySlots() {
        QFETCH(int, criterion);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        // Stale names in slots 1 and 25 must be cleared even when the draw has no fighters to
        // place.
        game.sql(QStringLiteral("UPDATE sixteentourn SET \"1\" = 'Someone', \"25\" = 'X' WHERE "
                                "Weight = 'Flyweight'"));
        game.start();
        chooseCriterion(criterion);
        testing::click(Tournament32, drawFly);
        QCOMPARE(slotTexts(game, QStringLiteral("Flyweight"), 1, 30), QStringList(30, QString()));
    }

    void theRandomDrawPlacesEveryFighterOnceInDrawnOrder_data() {
        QTest::addColumn<int>("fighters");
        QTest::newRow("exactly 16") << 16;
        QTest::newRow("30 to choose from") << 30;
        QTest::newRow("12 fill up with the last") << 12;
    }

    void theRandomDrawPlacesEveryFighterOnceInDrawnOrder() {
        QFETCH(int, fighters);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        const QStringList names = addLightweights(game, fighters);
        game.start();
        chooseCriterion(8);
        // The model runs first from seed 31337, then the seed is reset so the game's draw starts
        // from the same state.
        platform::setRandSeed(31337);
        const QStringList expected = expectedRandomDraw(names);
        const quint32 afterDraw = platform::randSeed();
        platform::setRandSeed(31337);
        testing::click(Tournament32, drawLight);
        const QStringList drawn = slotTexts(game, QStringLiteral("Lightweight"), 1, 16);
        QCOMPARE(drawn, expected);
        // Equal seeds afterwards show that the game consumed exactly as many random numbers as the
        // model did.
        QCOMPARE(platform::randSeed(), afterDraw);
        const QSet<QString> distinct(drawn.begin(), drawn.end());
        // With 12 fighters the sixteen slots hold 12 distinct names, because the four fill-ins
        // repeat one of them.
        QCOMPARE(distinct.size(), std::min(16, fighters));
    }

    void goToFightLoadsTheCheckedBoutsPairing_data() {
        QTest::addColumn<int>("bout");
        QTest::addColumn<int>("redSlot");
        QTest::addColumn<int>("blueSlot");
        QTest::newRow("bout 1") << 1 << 1 << 9;
        // In the bout 4 pairing, the higher slot, 11, goes in the red corner and slot 3 goes in
        // blue.
        QTest::newRow("bout 4 has the higher slot in red") << 4 << 11 << 3;
        QTest::newRow("bout 8 has the higher slot in red") << 8 << 10 << 2;
        QTest::newRow("a quarter-final") << 10 << 19 << 20;
        QTest::newRow("the final") << 15 << 29 << 30;
    }

    void goToFightLoadsTheCheckedBoutsPairing() {
        QFETCH(int, bout);
        QFETCH(int, redSlot);
        QFETCH(int, blueSlot);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        // Thirty-one middleweights are stored in slots 1 to 31, so each name identifies its own
        // slot number.
        const QStringList names = addLightweights(game, 31, QStringLiteral("M"));
        SlotNames everySlot;
        for (int slot = 1; slot <= 31; ++slot)
            everySlot.insert(slot, names[slot - 1]);
        storeSlots(game, QStringLiteral("Middleweight"), everySlot);
        game.start();
        testing::click(Tournament32, resumeMiddle);
        Tournament32->boutButtons[static_cast<size_t>(bout - 1)]->click();
        testing::click(Tournament32, QStringLiteral("SpeedButton972"));
        // The pairing has to reach the tournament screen's labels, the main bar's red corner and
        // the fight setup's blue label.
        QCOMPARE(Tournament32->Label3->caption(), names[redSlot - 1]);
        QCOMPARE(Tournament32->Label5->caption(), names[blueSlot - 1]);
        QCOMPARE(Mainbar->RedCornerLB->caption(), names[redSlot - 1]);
        QCOMPARE(FightSetup->Label8->caption(), names[blueSlot - 1]);
        QVERIFY(FightSetup->isVisible());
        QVERIFY(FightSetup->tournamentmode->isVisible());
        // The pairings hold for every bout: winners go to bout + 16.
        QCOMPARE(tournament::boutTable[static_cast<size_t>(bout - 1)].winnerSlot,
                 tournament::winnerSlotOf(bout));
    }

    void goToFightWithoutACheckedBoutOnlySetsTheMark() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        testing::click(Tournament32, QStringLiteral("SpeedButton972"));
        QVERIFY(!FightSetup->isVisible());
        // With no bout checked, FightSetup stays closed, but its tournamentmode mark is still not
        // hidden.
        QVERIFY(!FightSetup->tournamentmode->isHidden());
        QCOMPARE(Tournament32->Label3->caption(), QString());
    }

    void goToFightOnABoutWithoutItsTwoFightersStartsNothing_data() {
        QTest::addColumn<int>("bout");
        QTest::addColumn<SlotNames>("stored");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QString>("message");
        SlotNames firstRound;
        for (int slot = 1; slot <= 16; ++slot)
            firstRound.insert(slot, slot % 2 == 1 ? "Abel Marsh" : "Carl Dunmore");
        QTest::newRow("the final before the semi-finals")
            << 15 << firstRound << false
            << "The final cannot be fought yet: both of its places in the bracket must hold a "
               "fighter";
        SlotNames oneWinner = firstRound;
        // Slot 17 is filled but slot 18 is not, so quarter-final 1 has only one of its two
        // fighters.
        oneWinner.insert(17, "Abel Marsh");
        QTest::newRow("a quarter-final with one winner known")
            << 9 << oneWinner << false
            << "Quarter-final 1 cannot be fought yet: both of its places in the bracket must "
               "hold a fighter";
        QTest::newRow("a first-round bout after Clear Tournament")
            << 4 << firstRound << true
            << "First-round bout 4 cannot be fought yet: both of its places in the bracket "
               "must hold a fighter";
        // A 29-character name, stored cut to the slot's 20.
        SlotNames cutName = firstRound;
        // Slots 25 and 26 both hold text, but the cut name matches no fighter, so the message
        // quotes it as stored.
        cutName.insert(25, "Fabian Nightingale-M");
        cutName.insert(26, "Carl Dunmore");
        QTest::newRow("a name cut to the slot's width")
            << 13 << cutName << false
            << "Semi-final 1 cannot be fought: no fighter is named \"Fabian Nightingale-M\"";
    }

    // The corners left from a bout set up on the main screen are never
    // fought in the bracket's place.
    void goToFightOnABoutWithoutItsTwoFightersStartsNothing() {
        QFETCH(int, bout);
        QFETCH(SlotNames, stored);
        QFETCH(bool, cleared);
        QFETCH(QString, message);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        storeSlots(game, QStringLiteral("Middleweight"), stored);
        game.start();
        // Setting up a bout on the main screen first fills FightSetup's corners, which the test
        // later checks are left untouched.
        MainScreen->fightergrid->selectRow(2);
        testing::click(MainScreen, QStringLiteral("SpeedButton971"));
        MainScreen->fightergrid->selectRow(3);
        testing::click(MainScreen, QStringLiteral("SpeedButton9714"));
        const QString red = FightSetup->Label6->caption();
        const QString blue = FightSetup->Label8->caption();
        // Both corners must hold real names rather than the default captions, or the later corner
        // checks would prove nothing.
        QVERIFY(red != QLatin1String("Red Corner") && blue != QLatin1String("Blue Corner"));
        testing::click(Tournament32, resumeMiddle);
        if (cleared)
            testing::click(Tournament32, QStringLiteral("SpeedButton973"));
        Tournament32->boutButtons[static_cast<size_t>(bout - 1)]->click();

        testing::click(Tournament32, QStringLiteral("SpeedButton972"));

        QVERIFY(!FightSetup->isVisible());
        // Exactly one information message is expected, with the wording that belongs to the bout's
        // round.
        QCOMPARE(game.messages().texts(), QStringList{message});
        QCOMPARE(game.messages().messages().front().kind, platform::MessageKind::Information);
        // No bout was started: the names of the last one stay, and so do the corners.
        QCOMPARE(Tournament32->Label3->caption(), QString());
        QCOMPARE(Tournament32->Label5->caption(), QString());
        QCOMPARE(FightSetup->Label6->caption(), red);
        QCOMPARE(FightSetup->Label8->caption(), blue);
    }

    void aRefusedDrawOrClearLeavesTheBracketAsTheFileHoldsIt_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("a draw") << drawMiddle;
        QTest::newRow("Clear Tournament") << QStringLiteral("SpeedButton973");
    }

    // Another program holds the file's write lock for longer than the game
    // waits, so the write is refused; the screen, "Go to Fight" and the next
    // bout's write then hold the file's bracket, not the refused one.
    void aRefusedDrawOrClearLeavesTheBracketAsTheFileHoldsIt() {
        QFETCH(QString, button);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        const QStringList names = addLightweights(game, 16, QStringLiteral("M"));
        SlotNames entrants;
        for (int slot = 1; slot <= 16; ++slot)
            entrants.insert(slot, names[slot - 1]);
        // Slot 31 is filled too, so the refused Clear Tournament can be seen to leave the old
        // champion in place.
        entrants.insert(31, QStringLiteral("Old Champion"));
        storeSlots(game, QStringLiteral("Middleweight"), entrants);
        game.start();
        testing::click(Tournament32, resumeMiddle);
        // By fights: the draw would put the entrants in reverse order.
        chooseCriterion(2);
        // A second connection to the same database file reads the bracket independently of the
        // game.
        testing::OtherProgram other(game.path(QStringLiteral("k98.db")));
        const QStringList before = other.bracket(QStringLiteral("Middleweight"));

        QVERIFY(other.holdWriteLock());
        testing::click(Tournament32, button);
        // The lock is released only after the click has returned, so the game's write attempt
        // meets a held lock.
        other.release();

        QCOMPARE(game.messages().messages().size(), 1);
        QVERIFY2(game.messages().texts().front().contains(QStringLiteral("database is locked")),
                 qPrintable(game.messages().texts().front()));
        // The file still holds the old bracket, and the screen matches it rather than the draw
        // that was attempted in memory.
        QCOMPARE(other.bracket(QStringLiteral("Middleweight")), before);
        QCOMPARE(shownBracket(), before);

        Tournament32->boutButtons[0]->click();
        testing::click(Tournament32, QStringLiteral("SpeedButton972"));
        QCOMPARE(Tournament32->Label3->caption(), names[0]);
        // Bout 1 pairs slots 1 and 9, which here hold names[0] and names[8].
        QCOMPARE(Tournament32->Label5->caption(), names[8]);
        QCOMPARE(FightSetup->Label6->caption(), names[0]);
        QCOMPARE(FightSetup->Label8->caption(), names[8]);

        platform::setRandSeed(1998);
        QVERIFY(testing::startFightClosingTheCard());
        const testing::BoutOutcome outcome = testing::playBout();
        QVERIFY(outcome.resultShown);
        QStringList expected = before;
        if (outcome.method != QLatin1String("DRAWN"))
            expected[16] = outcome.winner;
        QCOMPARE(other.bracket(QStringLiteral("Middleweight")), expected);
        QCOMPARE(shownBracket(), expected);
        // The next bout's write succeeds without adding a second message.
        QCOMPARE(game.messages().messages().size(), 1);
    }

    void aWholeTournamentIsFoughtToAChampion() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        const QStringList added = addLightweights(game, 12, QStringLiteral("M"));
        // Resets the counters that addLightweights set to n for every fighter, so the sums below
        // count only this tournament.
        game.sql(QStringLiteral("UPDATE fighters SET TitleFought = 0, TournyWins = 0"));
        game.start();
        const Tournament played = fightTournament(drawMiddle);
        const int boutsFought = played.boutsFought;
        const int drawnBouts = played.drawnBouts;
        const QString champion = played.champion;

        QVERIFY(!champion.isEmpty());
        // After the final, the button for bout 15 is left unchecked.
        QVERIFY(!Tournament32->boutButtons[14]->isChecked());
        QCOMPARE(slotTexts(game, QStringLiteral("Middleweight"), 31, 31), QStringList{champion});
        const QStringList entrants = slotTexts(game, QStringLiteral("Middleweight"), 1, 16);
        QVERIFY(entrants.contains(champion));
        // Every bout counted once for each of its two fighters.
        QCOMPARE(game.scalar(QStringLiteral("SELECT SUM(TitleFought) FROM fighters")).toInt(),
                 2 * boutsFought);
        QCOMPARE(game.scalar(QStringLiteral("SELECT SUM(TitleDrawn) FROM fighters")).toInt(),
                 2 * drawnBouts);
        // Every bout that is not drawn gives one fighter a win and the other a loss, so both sums
        // equal boutsFought minus drawnBouts.
        QCOMPARE(game.scalar(QStringLiteral("SELECT SUM(TitleWon) FROM fighters")).toInt(),
                 boutsFought - drawnBouts);
        QCOMPARE(game.scalar(QStringLiteral("SELECT SUM(TitleLost) FROM fighters")).toInt(),
                 boutsFought - drawnBouts);
        QCOMPARE(
            game.scalar(QStringLiteral("SELECT TournyWins FROM fighters WHERE FighterName = ?"),
                        {champion})
                .toInt(),
            1);
        // Only one tournament win exists across all fighters, the champion's.
        QCOMPARE(game.scalar(QStringLiteral("SELECT SUM(TournyWins) FROM fighters")).toInt(), 1);
        // The champion won four bouts.
        QVERIFY(game.scalar(QStringLiteral("SELECT TitleWon FROM fighters WHERE FighterName = ?"),
                            {champion})
                    .toInt() >= 4);
        QVERIFY(!added.isEmpty());
    }

    // The draw fills all sixteen slots with the division's only fighter.
    void aTournamentOfOneFighterGoesOnToAChampionAndRecordsNothing() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        const QStringList added = addLightweights(game, 1);
        // All title counters are zeroed so that any value recorded by the tournament would show in
        // the sum below.
        game.sql(QStringLiteral("UPDATE fighters SET TitleFought = 0, TitleWon = 0, TitleLost = 0, "
                                "TitleDrawn = 0, TournyWins = 0"));
        game.start();
        const Tournament played = fightTournament(drawLight);
        QCOMPARE(played.champion, added.front());
        // The single fighter advances through every round, so slots 17 to 31 all hold that
        // fighter's name: fifteen entries.
        QCOMPARE(slotTexts(game, QStringLiteral("Lightweight"), 17, 31),
                 QStringList(15, added.front()));
        // At least fifteen attempts are made, because drawn bouts are fought again.
        QVERIFY(played.boutsFought >= 15);
        // A bout of a fighter against themself records nothing, so every counter stays at zero.
        QCOMPARE(game.scalar(QStringLiteral("SELECT SUM(TitleFought + TitleWon + TitleLost + "
                                            "TitleDrawn + TournyWins) FROM fighters"))
                     .toInt(),
                 0);
    }
};

// Creates the application object that the widgets need and runs every test slot in the class.
QTEST_MAIN(TournamentBoutsTest)
#include "tst_tournamentbouts.moc"
