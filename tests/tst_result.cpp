/*
 * Drives the game's result form (FinalBell) after a bout and checks what its generate button
 * writes: both fighters' records, the winner's bracket slot for a tournament bout, the announcer's
 * random draws, and the handling of refused, failed or interrupted writes. Each test builds its
 * own GameFixture from the seed database, edits rows before or after game.start(), then sets the
 * result form's captions with setResult and clicks generate. The helpers in the anonymous
 * namespace prepare rows, read records back as one comma-joined string and predict the generator's
 * seed. The forms are reached through the game's global pointers, so each test's fixture must be
 * started before they are used.
 */
#include "support/bout.h"
#include "support/gamefixture.h"
#include "support/otherprogram.h"

#include "database/data1.h"
#include "database/schema.h"
#include "fight/Fightset.h"
#include "fight/Scores.h"
#include "fight/Speedbar.h"
#include "platform/random.h"
#include "shell/Main.h"
#include "tournament/bouttable.h"
#include "tournament/tournament32unit.h"

#include <QCloseEvent>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

namespace {

// Both names are matched against fighters.FighterName by giveRecords, recordOf and the bracket
// updates, so a typo here would silently update no rows.
const QString abel = QStringLiteral("Abel Marsh");
const QString carl = QStringLiteral("Carl Dunmore");
// SQLite's || joins the nine fields with commas, so one scalar query returns a whole record in the
// same order as the expected strings in the data rows; after giveRecords, Abel reads
// "4,3,1,0,1,20,75,0,1".
const QString recordColumns = QStringLiteral(
    "TitleFought || ',' || TitleWon || ',' || TitleLost || ',' || TitleDrawn || ',' || TitleKO || "
    "',' || NumberofRoundsFought || ',' || PerformancePoints || ',' || TournyWins || ',' || Shot");

// Abel has fought 4 (3 won, 1 lost, 1 by KO, 20 rounds), Carl 2 (both lost,
// 10 rounds) with a win percentage left at 33 to show when it is kept.
void giveRecords(testing::GameFixture& game) {
    // Abel's PerformancePoints of 75 matches 3 wins in 4 bouts as a whole percentage, so a
    // recomputed value can be told from one left as it was.
    game.sql(
        QStringLiteral("UPDATE fighters SET TitleFought = 4, TitleWon = 3, TitleLost = 1, "
                       "TitleDrawn = 0, TitleKO = 1, NumberofRoundsFought = 20, "
                       "PerformancePoints = 75, TournyWins = 0, Shot = 1 WHERE FighterName = ?"),
        {abel});
    // Carl's 33 does not follow from 0 wins in 2; the KO row expects it recomputed to 0 after a
    // third loss, while the draw row expects it to stay 33.
    game.sql(
        QStringLiteral("UPDATE fighters SET TitleFought = 2, TitleWon = 0, TitleLost = 2, "
                       "TitleDrawn = 0, TitleKO = 0, NumberofRoundsFought = 10, "
                       "PerformancePoints = 33, TournyWins = 0, Shot = 2 WHERE FighterName = ?"),
        {carl});
}

// Puts the two fighters into the red and blue slots of a bout of the
// middleweight bracket, as the draw and the earlier bouts would have.
void placeInTheBracket(testing::GameFixture& game, int bout, const QString& red,
                       const QString& blue) {
    // Bouts are numbered from 1 while boutTable is indexed from 0; the pairing supplies the
    // sixteentourn column names for the bout's two slots.
    const tournament::Bout& pairing = tournament::boutTable[static_cast<size_t>(bout - 1)];
    // Slot columns are named by numbers, so they must be double-quoted as identifiers; only the
    // Middleweight row is touched.
    game.sql(QStringLiteral("UPDATE sixteentourn SET \"%1\" = ?, \"%2\" = ? WHERE Weight = "
                            "'Middleweight'")
                 .arg(pairing.redSlot)
                 .arg(pairing.blueSlot),
             {red, blue});
}

// A single comma-joined string lets a whole record be compared with one QCOMPARE and shown in full
// when it differs.
QString recordOf(testing::GameFixture& game, const QString& name) {
    return game
        .scalar(QStringLiteral("SELECT %1 FROM fighters WHERE FighterName = ?").arg(recordColumns),
                {name})
        .toString();
}

// The result a bout's ending leaves on the result form.
void setResult(const QString& red, const QString& blue, const QString& winner, const QString& code,
               const QString& round) {
    // Only captions are set; the tests rely on generate reading the fighters, winner, method and
    // round from these labels.
    FinalBell->Label1->setCaption(red);
    FinalBell->Label2->setCaption(blue);
    FinalBell->WinnerLB->setCaption(winner);
    // The loser is whichever corner the winner is not, so with the same name in both corners the
    // loser is that name too.
    FinalBell->LoserLB->setCaption(winner == red ? blue : red);
    FinalBell->ByLB->setCaption(code);
    FinalBell->RoundLB->setCaption(round);
}

// The generator's state after `draws` draws of Random(2) from `seed`.
quint32 seedAfterDraws(quint32 seed, int draws) {
    // Replays the draws the result form is expected to make, leaving the generator advanced;
    // callers reseed with the same value before generating. For example, seedAfterDraws(99, 3) is
    // compared with the seed after a points decision started from 99.
    platform::setRandSeed(seed);
    for (int i = 0; i < draws; ++i)
        platform::random(2);
    return platform::randSeed();
}

// Starts the middleweight bracket's bout as the player does: checked, then
// its "Go to Fight", which loads the two its slots hold.
void goToFight(int bout) {
    testing::click(Tournament32, QStringLiteral("SpeedButton9716"));
    // boutButtons is 0-based, so bout 15, the final, is index 14.
    Tournament32->boutButtons[static_cast<size_t>(bout - 1)]->click();
    // This is the same "Go to Fight" click that the tests use again later to reload a bout from
    // the file.
    testing::click(Tournament32, QStringLiteral("SpeedButton972"));
}

// The form is shown and then its generate button, SpeedButton2, is clicked; the tests then expect
// SpeedButton2 disabled and OKBtn (Done) enabled.
void generate() {
    FinalBell->show();
    testing::click(FinalBell, QStringLiteral("SpeedButton2"));
}

// The fighters table as a database built before its fields' range checks:
// the named fields are checked for their type only.
void dropRangeChecks(testing::GameFixture& game, const QStringList& fields) {
    // sqlite_master keeps each table's CREATE statement as text; its check clauses are edited here
    // as a string.
    QString schema = game.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = "
                                                "'fighters'"))
                         .toString();
    // Each named field loses its " AND field BETWEEN low AND high" clause, with either bound
    // possibly negative; a field with no such clause leaves the text unchanged, and an empty list
    // leaves the whole schema as it was.
    for (const QString& field : fields)
        schema.remove(
            QRegularExpression(QStringLiteral(" AND %1 BETWEEN -?\\d+ AND -?\\d+").arg(field)));
    // Dropping a check changes nothing stored, so the schema text may be edited in place.
    const int version = game.scalar(QStringLiteral("PRAGMA schema_version")).toInt();
    // writable_schema lets sqlite_master be updated like an ordinary table.
    game.sql(QStringLiteral("PRAGMA writable_schema = ON"));
    game.sql(QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE name = 'fighters'"), {schema});
    // Raising schema_version makes other connections reparse the schema; without it they could
    // keep enforcing the dropped checks from their cached copy.
    game.sql(QStringLiteral("PRAGMA schema_version = %1").arg(version + 1));
    game.sql(QStringLiteral("PRAGMA writable_schema = OFF"));
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows that QFETCH reads in the
// slot of the same name.
class ResultTest : public QObject {
    Q_OBJECT
private slots:
    // finalChecked sets the final's bout button (index 14); tournamentBout decides both the "Go to
    // Fight" click and the visibility of tournamentmode; the two record columns are the expected
    // recordOf strings for Abel and Carl.
    void generatingTheResultWritesBothRecords_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("winner");
        QTest::addColumn<QString>("round");
        QTest::addColumn<bool>("finalChecked");
        QTest::addColumn<bool>("tournamentBout");
        QTest::addColumn<QString>("redName");
        QTest::addColumn<QString>("redRecord");
        QTest::addColumn<QString>("blueRecord");
        // Fought, won, lost, drawn, KO, rounds, win %, tournament wins, shot.
        QTest::newRow("red knockout in round 3")
            << "KO"
            << "red"
            << "3" << false << false << abel << "5,4,1,0,2,23,80,0,1"
            << "3,0,3,0,0,13,0,0,3";
        // A draw adds one drawn bout and 10 rounds to each fighter but keeps both percentages:
        // Abel stays at 75 rather than 3 of 5 = 60.
        QTest::newRow("a draw keeps the win percentage")
            << "DRAWN"
            << "red"
            << "10" << false << false << abel << "5,3,1,1,1,30,75,0,1"
            << "3,0,2,1,0,20,33,0,2";
        // Carl's win gives 1 of 3 = 33 and one tournament win; Abel's loss gives 3 of 5 = 60 and
        // raises his last field from 1 to 2.
        QTest::newRow("blue wins the tournament final on points")
            << "PTS"
            << "blue"
            << "10" << true << true << abel << "5,3,2,0,1,30,60,0,2"
            << "3,1,2,0,0,20,33,1,2";
        // The final's selector stays checked after a drawn final.
        QTest::newRow("a single bout while the final is still checked")
            << "PTS"
            << "blue"
            << "10" << true << false << abel << "5,3,2,0,1,30,60,0,2"
            << "3,1,2,0,0,20,33,0,2";
        // The KO column counts a stoppage for the winner only: Carl goes to 1 KO and Abel keeps 1,
        // with 7 rounds added to each.
        QTest::newRow("a stoppage counts inside the distance")
            << "TKO"
            << "blue"
            << "7" << false << false << abel << "5,3,2,0,1,27,60,0,2"
            << "3,1,2,0,1,17,33,0,2";
        // RSF is counted like KO: Abel goes to 2 KOs and 22 rounds.
        QTest::newRow("RSF counts inside the distance")
            << "RSF"
            << "red"
            << "2" << false << false << abel << "5,4,1,0,2,22,80,0,1"
            << "3,0,3,0,0,12,0,0,3";
        // Abel's row is unchanged because the red name matches no row, yet Carl's loss and its 12
        // rounds are still written.
        QTest::newRow("a red name the table does not hold")
            << "PTS(SPLIT)"
            << "red"
            << "12" << false << false << "Nobody Known"
            << "4,3,1,0,1,20,75,0,1"
            << "3,0,3,0,0,22,0,0,3";
    }

    void generatingTheResultWritesBothRecords() {
        QFETCH(QString, code);
        QFETCH(QString, winner);
        QFETCH(QString, round);
        QFETCH(bool, finalChecked);
        QFETCH(bool, tournamentBout);
        QFETCH(QString, redName);
        QFETCH(QString, redRecord);
        QFETCH(QString, blueRecord);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        giveRecords(game);
        // The bout is the one the final's slots pair, in whichever bracket is open.
        game.sql(QStringLiteral("UPDATE sixteentourn SET \"29\" = ?, \"30\" = ?"), {redName, carl});
        game.start();
        // The final's button is set directly, without starting the bout through the bracket.
        Tournament32->boutButtons[14]->setChecked(finalChecked);
        if (tournamentBout)
            testing::click(Tournament32, QStringLiteral("SpeedButton972"));
        // Together with the click above, this marks the bout as a tournament bout; the row with
        // the final checked but tournamentBout false expects no tournament win.
        FightSetup->tournamentmode->setVisible(tournamentBout);
        setResult(redName, carl, winner == QLatin1String("red") ? redName : carl, code, round);
        generate();
        QCOMPARE(recordOf(game, abel), redRecord);
        QCOMPARE(recordOf(game, carl), blueRecord);
        // A successful result posts no messages.
        QVERIFY(game.messages().messages().isEmpty());
        // After generating, Done is enabled and generate is disabled, so the result can be written
        // only once per showing.
        QVERIFY(FinalBell->OKBtn->isEnabled());
        QVERIFY(!FinalBell->SpeedButton2->isEnabled());
        QVERIFY(FinalBell->FIGHTENDRESULT->isVisible());
        QVERIFY(FinalBell->BJ3Score->isVisible());
    }

    void theAnnouncerReadsASplitDecisionJudgeByJudge() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        testing::click(FightSetup, QStringLiteral("RadioButton7"));
        setResult(abel, carl, abel, QStringLiteral("PTS(SPLIT)"), QStringLiteral("10"));
        FinalBell->Label3->setCaption(QStringLiteral("Ann Ref"));
        FinalBell->Label4->setCaption(QStringLiteral("Bob Card"));
        FinalBell->Label5->setCaption(QStringLiteral("Cy Score"));
        // Judges one and three favour red and judge two favours blue, which is what makes the
        // decision split.
        const QList<QPair<QString, QString>> totals{{"96", "94"}, {"94", "96"}, {"97", "93"}};
        const QList<platform::Label*> red{FinalBell->RJ1Score, FinalBell->RJ2Score,
                                          FinalBell->RJ3Score};
        const QList<platform::Label*> blue{FinalBell->BJ1Score, FinalBell->BJ2Score,
                                           FinalBell->BJ3Score};
        for (int judge = 0; judge < 3; ++judge) {
            red[judge]->setCaption(totals[judge].first);
            blue[judge]->setCaption(totals[judge].second);
        }
        // The expected lines are built with one Random(2) per judge from this seed; the seed is
        // then recorded and reset to 2026 so the game's own draws repeat the same sequence.
        platform::setRandSeed(2026);
        QStringList expected{"Ladies and Gentlemen...", "We have a Split Decision",
                             "Judge One at ringside Ann Ref scores the bout"};
        const auto spoken = [&](int judge) {
            // A 0 means the red total is read first; the order is decided separately for each
            // judge.
            const bool redFirst = platform::random(2) == 0;
            return redFirst ? totals[judge].first + " to " + totals[judge].second
                            : totals[judge].second + " to " + totals[judge].first;
        };
        expected << spoken(0) << "Bob Card has scored the fight" << spoken(1)
                 << "with Cy Score scoring the bout" << spoken(2);
        // Taken after exactly three draws; the final comparison shows the game drew the same
        // number of times.
        const quint32 afterDraws = platform::randSeed();
        platform::setRandSeed(2026);

        QStringList heard;
        QTimer listener;
        // An interval of 0 fires on every pass of the event loop, so each caption the announcer
        // shows while generate runs is sampled.
        listener.setInterval(0);
        QObject::connect(&listener, &QTimer::timeout, [&heard] {
            const QString line = FinalBell->CommentLB->text();
            // Only consecutive repeats are dropped, so the same line spoken again after a
            // different one would still be listed.
            if (heard.isEmpty() || heard.last() != line)
                heard << line;
        });
        listener.start();
        generate();
        listener.stop();
        // Lines of eight spaces are removed, so expected lists only the spoken lines.
        heard.removeAll(QString(8, QLatin1Char(' ')));
        QCOMPARE(heard, expected);
        QCOMPARE(platform::randSeed(), afterDraws);
    }

    void quickFightStillDrawsTheOrderOfTheTotals_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("draws");
        // A decision draws one order for each of the three judges; a knockout reads no totals and
        // draws nothing.
        QTest::newRow("points") << "PTS" << 3;
        QTest::newRow("draw") << "DRAWN" << 3;
        QTest::newRow("knockout") << "KO" << 0;
    }

    void quickFightStillDrawsTheOrderOfTheTotals() {
        QFETCH(QString, code);
        QFETCH(int, draws);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        setResult(abel, carl, abel, code, QStringLiteral("10"));
        // seedAfterDraws leaves the generator advanced, so it is reseeded to 99 before generate
        // runs.
        const quint32 expected = seedAfterDraws(99, draws);
        platform::setRandSeed(99);
        generate();
        QCOMPARE(platform::randSeed(), expected);
    }

    void theWinnerMovesIntoHisBoutsSlot_data() {
        QTest::addColumn<int>("bout");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("winner");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("slotAfter");
        // Each row pairs a bout with the slot its winner goes to: bout 1 to 17, bout 4 to 20, bout
        // 12 to 28 and bout 15 to 31.
        QTest::newRow("bout 1, red wins") << 1 << "KO"
                                          << "red"
                                          << "17" << abel;
        QTest::newRow("bout 4, blue wins") << 4 << "PTS"
                                           << "blue"
                                           << "20" << carl;
        QTest::newRow("quarter-final") << 12 << "TKO"
                                       << "red"
                                       << "28" << abel;
        QTest::newRow("the final") << 15 << "PTS(SPLIT)"
                                   << "blue"
                                   << "31" << carl;
        // "Old Champion" is preset in slot 31, so a draw is seen to leave it in place.
        QTest::newRow("a drawn final writes nothing") << 15 << "DRAWN"
                                                      << "red"
                                                      << "31"
                                                      << "Old Champion";
    }

    void theWinnerMovesIntoHisBoutsSlot() {
        QFETCH(int, bout);
        QFETCH(QString, code);
        QFETCH(QString, winner);
        QFETCH(QString, slot);
        QFETCH(QString, slotAfter);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        // Slot 17 is preset so that rows other than bout 1 can check that their result does not
        // spill into it.
        game.sql(
            QStringLiteral("UPDATE sixteentourn SET \"31\" = 'Old Champion', \"17\" = 'Someone' "
                           "WHERE Weight = 'Middleweight'"));
        // The bracket is filled before start so that goToFight loads Abel as red and Carl as blue.
        placeInTheBracket(game, bout, abel, carl);
        game.start();
        goToFight(bout);
        setResult(abel, carl, winner == QLatin1String("red") ? abel : carl, code,
                  QStringLiteral("10"));
        generate();
        const auto stored = [&game](const QString& column) {
            return game
                .scalar(QStringLiteral("SELECT \"%1\" FROM sixteentourn WHERE Weight = "
                                       "'Middleweight'")
                            .arg(column))
                .toString();
        };
        QCOMPARE(stored(slot), slotAfter);
        // The screen shows it at once.
        QCOMPARE(Tournament32->bracketSlots[static_cast<size_t>(slot.toInt() - 1)]->caption(),
                 slotAfter);
        // Bout 1's own winner goes into slot 17, so the untouched check applies only to the other
        // bouts.
        if (bout != 1)
            QCOMPARE(stored(QStringLiteral("17")), QStringLiteral("Someone"));
        // A decided final is unchecked; a drawn one stays to be fought again.
        if (bout == 15)
            QCOMPARE(Tournament32->boutButtons[14]->isChecked(), code == QLatin1String("DRAWN"));
        QVERIFY(game.messages().messages().isEmpty());
    }

    // Bout 1 is checked and its red name shown as if chosen from the bracket, but tournamentmode
    // is hidden, so slot 17 must stay empty.
    void aSingleBoutNeverTouchesTheBracket() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        testing::click(Tournament32, QStringLiteral("SpeedButton9716"));
        Tournament32->boutButtons[0]->setChecked(true);
        Tournament32->Label3->setCaption(abel);
        FightSetup->tournamentmode->hide();
        setResult(abel, carl, abel, QStringLiteral("KO"), QStringLiteral("1"));
        generate();
        QCOMPARE(game.scalar(QStringLiteral("SELECT \"17\" FROM sixteentourn WHERE Weight = "
                                            "'Middleweight'"))
                     .toString(),
                 QString());
    }

    void aRefusedWriteCountsNothingAndStillLetsThePlayerFinish_data() {
        QTest::addColumn<QStringList>("fault");
        QTest::addColumn<QString>("message");
        // The trigger aborts only the update of Carl's row, so it fails partway through a result
        // that also writes Abel.
        QTest::newRow("the loser's row refused")
            << QStringList{"CREATE TRIGGER t BEFORE UPDATE ON fighters WHEN NEW.FighterName = "
                           "'Carl Dunmore' BEGIN SELECT RAISE(ABORT, 'record locked'); END"}
            << "record locked";
        QTest::newRow("the bracket refused")
            << QStringList{"CREATE TRIGGER t BEFORE UPDATE ON sixteentourn "
                           "BEGIN SELECT RAISE(ABORT, 'record locked'); END"}
            << "record locked";
        // The slot is posted and shown, and only the commit then fails.
        QTest::newRow("the commit refused after the bracket was posted")
            << QStringList{"PRAGMA foreign_keys = ON",
                           "CREATE TABLE owner (id INTEGER PRIMARY KEY)",
                           "CREATE TABLE claim (owner INTEGER REFERENCES owner (id) "
                           "DEFERRABLE INITIALLY DEFERRED)",
                           "CREATE TRIGGER t AFTER UPDATE ON sixteentourn "
                           "BEGIN INSERT INTO claim VALUES (1); END"}
            << "FOREIGN KEY constraint failed";
    }

    // All the writes of one result stand or fall together: both records and slot 17 must be
    // exactly as before, with one message naming the cause.
    void aRefusedWriteCountsNothingAndStillLetsThePlayerFinish() {
        QFETCH(QStringList, fault);
        QFETCH(QString, message);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        giveRecords(game);
        placeInTheBracket(game, 1, abel, carl);
        // The faults are installed before start, so the game opens a database that already holds
        // them.
        for (const QString& statement : fault)
            game.sql(statement);
        game.start();
        goToFight(1);
        const QString abelBefore = recordOf(game, abel);
        const QString carlBefore = recordOf(game, carl);
        setResult(abel, carl, abel, QStringLiteral("KO"), QStringLiteral("4"));
        generate();

        QCOMPARE(recordOf(game, abel), abelBefore);
        QCOMPARE(recordOf(game, carl), carlBefore);
        QCOMPARE(game.scalar(QStringLiteral("SELECT \"17\" FROM sixteentourn WHERE Weight = "
                                            "'Middleweight'"))
                     .toString(),
                 QString());
        // The bracket on screen shows what is stored.
        QCOMPARE(Tournament32->bracketSlots[16]->caption(), QString());
        QCOMPARE(game.messages().messages().size(), 1);
        QVERIFY2(game.messages().texts().front().contains(message),
                 qPrintable(game.messages().texts().front()));
        // The result form's own table shows what is stored, not the rolled-back writes.
        QVERIFY(FinalBell->Table1->findKey({abel}));
        // Table1 is expected to show the stored value of 4 from giveRecords, not the 5 of the
        // rolled-back write.
        QCOMPARE(FinalBell->Table1->fieldByName(QStringLiteral("TitleFought")).asInteger(), 4);
        QVERIFY(FinalBell->OKBtn->isEnabled());
        // Even after a failed write, Done closes the form, so the player is not trapped on it.
        testing::click(FinalBell, QStringLiteral("OKBtn"));
        QVERIFY(!FinalBell->isVisible());
    }

    void aTournamentWinGoesOnlyToTheWinnerOfTheFinalsTwoFighters_data() {
        QTest::addColumn<QString>("slot29");
        QTest::addColumn<QString>("slot30");
        QTest::addColumn<QString>("champion");
        QTest::addColumn<int>("winsBefore");
        QTest::addColumn<QString>("winner");
        QTest::addColumn<int>("winsAfter");
        QTest::addColumn<QString>("championAfter");
        QTest::addColumn<bool>("lookedElsewhere");
        // winsBefore is set on the winner's row so that a repeated final can start from an
        // existing win.
        QTest::newRow("red wins the final")
            << abel << carl << "Old Champion" << 0 << abel << 1 << abel << false;
        // Bout 1 of the heavyweights checked while the final is fought.
        QTest::newRow("the final won while another bracket is shown")
            << abel << carl << "Old Champion" << 0 << abel << 1 << abel << true;
        QTest::newRow("blue wins the final")
            << abel << carl << "Old Champion" << 0 << carl << 1 << carl << false;
        // Slots 29 and 30 are emptied after the bout is loaded, which is also why this row expects
        // a message.
        QTest::newRow("the final's slots still empty")
            << ""
            << ""
            << "Old Champion" << 0 << abel << 0 << "Old Champion" << false;
        QTest::newRow("two other fighters in the final's slots")
            << "Bruno Castell"
            << "Eli Zabrowski"
            << "Old Champion" << 0 << abel << 0 << "Old Champion" << false;
        // Nothing stops a decided final from being fought again, and each win counts.
        QTest::newRow("a decided final fought again")
            << abel << carl << abel << 1 << abel << 2 << abel << false;
    }

    void aTournamentWinGoesOnlyToTheWinnerOfTheFinalsTwoFighters() {
        QFETCH(QString, slot29);
        QFETCH(QString, slot30);
        QFETCH(QString, champion);
        QFETCH(int, winsBefore);
        QFETCH(QString, winner);
        QFETCH(int, winsAfter);
        QFETCH(QString, championAfter);
        QFETCH(bool, lookedElsewhere);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        giveRecords(game);
        // Both fighters' TournyWins were zeroed by giveRecords, so only the winner's count
        // reflects winsBefore.
        game.sql(QStringLiteral("UPDATE fighters SET TournyWins = ? WHERE FighterName = ?"),
                 {winsBefore, winner});
        game.sql(QStringLiteral("UPDATE sixteentourn SET \"29\" = ?, \"30\" = ?, \"31\" = ? "
                                "WHERE Weight = 'Middleweight'"),
                 {abel, carl, champion});
        game.start();
        goToFight(15);
        // The final's slots as they stand once the bout is over.
        game.sql(QStringLiteral("UPDATE sixteentourn SET \"29\" = ?, \"30\" = ? WHERE Weight = "
                                "'Middleweight'"),
                 {slot29, slot30});
        if (lookedElsewhere) {
            // A different bracket's bout 1 is checked, so the result must still reach the
            // Middleweight final it came from.
            testing::click(Tournament32, QStringLiteral("SpeedButton9713")); // resume Heavy
            Tournament32->boutButtons[0]->click();
        }
        setResult(abel, carl, winner, QStringLiteral("PTS"), QStringLiteral("10"));
        generate();

        QCOMPARE(
            game.scalar(QStringLiteral("SELECT TournyWins FROM fighters WHERE FighterName = ?"),
                        {winner})
                .toInt(),
            winsAfter);
        // The sum equals the winner's own count, so no other fighter gained a tournament win.
        QCOMPARE(game.scalar(QStringLiteral("SELECT SUM(TournyWins) FROM fighters")).toInt(),
                 winsAfter);
        QCOMPARE(game.scalar(QStringLiteral("SELECT \"31\" FROM sixteentourn WHERE Weight = "
                                            "'Middleweight'"))
                     .toString(),
                 championAfter);
        // A final its slots no longer hold is said to be carried nowhere.
        const bool stillTheirFinal = slot29 == abel && slot30 == carl;
        // A final whose slots no longer hold the two fighters posts exactly one message; otherwise
        // none.
        QCOMPARE(game.messages().messages().size(), stillTheirFinal ? 0 : 1);
    }

    void aRefusedBracketWriteLeavesTheBracketAsTheFileHoldsIt_data() {
        QTest::addColumn<bool>("fileOutOfReach");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("bracketShown");
        // The game may write, but not commit while another program reads.
        QTest::newRow("another program reading the file at the commit")
            << false << "database is locked" << true;
        // The commit, the rollback and the reading again all fail: the screen
        // cannot know what the file holds, so it shows no names at all.
        QTest::newRow("the file out of reach from the commit on")
            << true << "does not exist" << false;
    }

    void aRefusedBracketWriteLeavesTheBracketAsTheFileHoldsIt() {
        QFETCH(bool, fileOutOfReach);
        QFETCH(QString, message);
        QFETCH(bool, bracketShown);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        giveRecords(game);
        // Abel and Carl go into slots 1 and 9, which the later checks show bout 1 loads as red and
        // blue; slots 5 and 13 and "Old Champion" fill out the bracket so the comparison with
        // before covers more than one bout.
        game.sql(QStringLiteral("UPDATE sixteentourn SET \"1\" = ?, \"9\" = ?, \"5\" = ?, "
                                "\"13\" = ?, \"31\" = 'Old Champion' WHERE Weight = "
                                "'Middleweight'"),
                 {abel, carl, QStringLiteral("Bruno Castell"), QStringLiteral("Eli Zabrowski")});
        game.start();
        // A separate reader on the same file captures the stored bracket and can hold a read lock.
        testing::OtherProgram other(game.path(QStringLiteral("k98.db")));
        const QStringList before = other.bracket(QStringLiteral("Middleweight"));
        testing::click(Tournament32, QStringLiteral("SpeedButton9716"));
        Tournament32->boutButtons[0]->click();
        testing::click(Tournament32, QStringLiteral("SpeedButton972"));
        QVERIFY(FightSetup->isVisible());

        // The alias and the real path are kept so that the alias can be pointed back at the file
        // later.
        const QString alias = QString::fromLatin1(database::databaseAlias);
        const QString file = game.path(QString::fromLatin1(database::databaseFileName));
        QMetaObject::Connection outOfReach;
        if (fileOutOfReach) {
            // Once the winner is posted and the bracket read again, just before the commit.
            outOfReach = connect(Tournament32->tournamentquery, &platform::Dataset::currentChanged,
                                 this, [&] {
                                     disconnect(outOfReach);
                                     // The "gone" directory does not exist, so every later open
                                     // through the alias fails.
                                     platform::Session::setAliasPath(
                                         alias, game.path(QStringLiteral("gone/k98.db")));
                                 });
        } else {
            // A held read lock lets the game write but makes its commit fail with "database is
            // locked".
            QVERIFY(other.holdReadLock());
        }
        setResult(abel, carl, abel, QStringLiteral("KO"), QStringLiteral("3"));
        generate();
        QCOMPARE(game.messages().messages().size(), 1);
        QVERIFY2(game.messages().texts().front().contains(message),
                 qPrintable(game.messages().texts().front()));
        if (fileOutOfReach) {
            // Still out of reach: the bracket cannot be read, and the winner
            // the file never kept does not come back in its place.
            testing::click(Tournament32, QStringLiteral("SpeedButton972"));
            // Reading the bracket again fails and adds a second message; the query stays inactive
            // and slot 17 stays empty rather than showing the winner that was never kept.
            QCOMPARE(game.messages().messages().size(), 2);
            QVERIFY(!Tournament32->tournamentquery->active());
            QCOMPARE(Tournament32->bracketSlots[16]->caption(), QString());
            // Restored so that the second half of the test can reach the file again.
            platform::Session::setAliasPath(alias, file);
        } else {
            other.release();
        }

        // The failed result left the file's bracket exactly as the other program first read it.
        QCOMPARE(other.bracket(QStringLiteral("Middleweight")), before);
        QStringList shown;
        for (const platform::DBText* slot : Tournament32->bracketSlots)
            shown << slot->caption();
        // When the file could not be reread, all 31 slots are blank rather than showing guesses.
        QCOMPARE(shown, bracketShown ? before : QStringList(31, QString()));
        testing::click(FinalBell, QStringLiteral("OKBtn"));

        // "Go to Fight" reads the bout from the file, and its result writes
        // its own winner's slot and nothing else.
        testing::click(Tournament32, QStringLiteral("SpeedButton972"));
        QCOMPARE(Tournament32->Label3->caption(), abel);
        QCOMPARE(Tournament32->Label5->caption(), carl);
        QCOMPARE(FightSetup->Label8->caption(), carl);
        setResult(abel, carl, carl, QStringLiteral("PTS"), QStringLiteral("10"));
        generate();
        QStringList expected = before;
        expected[16] = carl;
        QCOMPARE(other.bracket(QStringLiteral("Middleweight")), expected);
        QCOMPARE(Tournament32->bracketSlots[16]->caption(), carl);
        // Abel's record shows only the second result, a points loss over 10 rounds: 4 to 5 fought,
        // 1 to 2 lost, 20 to 30 rounds, 3 of 5 = 60, and 1 to 2 in the last field; the first KO
        // was never counted.
        QCOMPARE(recordOf(game, abel), QStringLiteral("5,3,2,0,1,30,60,0,2"));
        // The second result adds no message, so with the file reachable the count stays at the
        // earlier total.
        QCOMPARE(game.messages().messages().size(), fileOutOfReach ? 2 : 1);
    }

    void aResultPastAFieldsRangeCountsNothingAndStillLetsThePlayerFinish_data() {
        QTest::addColumn<QStringList>("unchecked");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("refusal");
        const QString roundsRule = QStringLiteral(
            "Field NumberofRoundsFought must be a whole number from -2147483648 to 2147483647");
        // 2147483647 is the largest 32-bit value, so it is stored, but adding the loss's 3 rounds
        // takes it past the range.
        QTest::newRow("the loser's rounds past 32 bits")
            << QStringList()
            << "NumberofRoundsFought = 2147483647 WHERE FighterName = 'Carl Dunmore'" << roundsRule;
        QTest::newRow("the loser's rounds past 32 bits in a database without the range check")
            << QStringList{"NumberofRoundsFought"}
            << "NumberofRoundsFought = 2147483647 WHERE FighterName = 'Carl Dunmore'" << roundsRule;
        // Without the check, a value past 32 bits can be stored, and the refusal then also names
        // the value it holds.
        QTest::newRow("rounds stored past 32 bits in a database without the range check")
            << QStringList{"NumberofRoundsFought"}
            << "NumberofRoundsFought = 4294967296 WHERE FighterName = 'Carl Dunmore'"
            << roundsRule + QStringLiteral("; it holds 4294967296");
        // 50000001 wins in 2 bouts: a win percentage of 2500000050.
        QTest::newRow("a win percentage past 32 bits in a database without range checks")
            << QStringList{"TitleWon", "PerformancePoints"}
            << "TitleWon = 50000000, TitleFought = 1 WHERE FighterName = 'Abel Marsh'"
            << "Field PerformancePoints must be a whole number from -2147483648 to 2147483647";
    }

    void aResultPastAFieldsRangeCountsNothingAndStillLetsThePlayerFinish() {
        QFETCH(QStringList, unchecked);
        QFETCH(QString, record);
        QFETCH(QString, refusal);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        giveRecords(game);
        // With an empty list the schema text is written back unchanged, so the table keeps every
        // check.
        dropRangeChecks(game, unchecked);
        game.start();
        // Written while the game runs: the set-up refuses a database that
        // already holds a value past its field's range.
        game.sql(QStringLiteral("UPDATE fighters SET ") + record);
        const QString abelBefore = recordOf(game, abel);
        const QString carlBefore = recordOf(game, carl);
        setResult(abel, carl, abel, QStringLiteral("KO"), QStringLiteral("3"));
        generate();

        // A refused result writes neither record and leaves exactly one message containing the
        // refusal.
        QCOMPARE(recordOf(game, abel), abelBefore);
        QCOMPARE(recordOf(game, carl), carlBefore);
        QCOMPARE(game.messages().messages().size(), 1);
        QVERIFY2(game.messages().texts().front().contains(refusal),
                 qPrintable(game.messages().texts().front()));
        QVERIFY(FinalBell->OKBtn->isEnabled());
        testing::click(FinalBell, QStringLiteral("OKBtn"));
        QVERIFY(!FinalBell->isVisible());
    }

    void aGameKilledWhileWritingTheResultLeavesTheRecordsAsTheyWere() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        giveRecords(game);
        const QString abelBefore = recordOf(game, abel);
        const QString carlBefore = recordOf(game, carl);
        QProcess child;
        // The child program runs the game on the fixture's run directory and prints "generating"
        // when it starts the result; each wait for output allows up to 30 seconds.
        child.start(QStringLiteral(K98_INTERRUPTED_RESULT), {game.runDir()});
        QVERIFY(child.waitForStarted());
        QByteArray said;
        while (!said.contains("generating") && child.waitForReadyRead(30000))
            said += child.readAllStandardOutput();
        QVERIFY2(said.contains("generating"), said.constData());
        // Both rows are written at once; the announcer then waits seconds.
        QThread::msleep(1500);
        // A rollback journal beside the file shows that a write transaction is open at the moment
        // of the kill.
        QVERIFY(QFile::exists(game.path(QStringLiteral("k98.db-journal"))));
        child.kill();
        QVERIFY(child.waitForFinished());
        // "generated" would mean the result had finished, and then the test would not show an
        // interrupted write.
        QVERIFY(!child.readAllStandardOutput().contains("generated"));

        // When the file is next opened, SQLite rolls back the leftover journal, so the records
        // read as before and the integrity check reports "ok".
        QCOMPARE(recordOf(game, abel), abelBefore);
        QCOMPARE(recordOf(game, carl), carlBefore);
        QCOMPARE(game.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
    }

    void doneResetsTheFightFormsAndClosesThem() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        testing::click(MainScreen, QStringLiteral("SpeedButton977"));
        // The forms are filled with fight state by hand so that Done can be seen to reset every
        // piece of it.
        FightSetup->Label6->setCaption(abel);
        FightSetup->Label8->setCaption(carl);
        FightSetup->show();
        Mainbar->show();
        Mainbar->RedCornerLB->setCaption(abel);
        Mainbar->RedMemo->addLine(QStringLiteral("Scored Knockdown: 01:10 of Round 2"));
        Mainbar->Panel1->show();
        Mainbar->SpeedButton971->setEnabled(false);
        Mainbar->Redenergy->setMaxValue(182);
        // Changed after start, so the result's increment to 10 shows it was added to the stored
        // value and not to a copy read earlier.
        game.sql(QStringLiteral("UPDATE fighters SET TitleFought = 9 WHERE FighterName = ?"),
                 {abel});
        setResult(abel, carl, abel, QStringLiteral("KO"), QStringLiteral("1"));
        generate();
        testing::click(FinalBell, QStringLiteral("OKBtn"));

        QVERIFY(!FinalBell->isVisible());
        QVERIFY(!Mainbar->isVisible());
        QVERIFY(!FightSetup->isVisible());
        // Corner labels go back to their placeholders, the memo is emptied, the disabled button is
        // enabled again and the energy bar's maximum returns to 100.
        QCOMPARE(Mainbar->RedCornerLB->caption(), QStringLiteral("Red Corner"));
        QCOMPARE(Mainbar->BlueCornerLB->caption(), QStringLiteral("Blue Corner"));
        QCOMPARE(FightSetup->Label6->caption(), QStringLiteral("Red Corner"));
        QCOMPARE(FightSetup->Label8->caption(), QStringLiteral("Blue Corner"));
        QCOMPARE(Mainbar->RedMemo->toPlainText(), QString());
        QVERIFY(Mainbar->SpeedButton971->isEnabled());
        QCOMPARE(Mainbar->Redenergy->maxValue(), 100);
        QVERIFY(!FinalBell->FIGHTENDRESULT->isVisibleTo(FinalBell));
        // The main screen's corner names and the listed records stay current.
        QCOMPARE(MainScreen->RedCornerLB->caption(), QString());
        QCOMPARE(
            game.scalar(QStringLiteral("SELECT TitleFought FROM fighters WHERE FighterName = ?"),
                        {abel})
                .toInt(),
            10);
    }

    // Drawing counts match the other tests: three draws for a decision or a draw, none for a
    // knockout.
    void aFighterAgainstHimselfIsNotRecorded_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("draws");
        QTest::newRow("knockout") << "KO" << 0;
        QTest::newRow("points") << "PTS" << 3;
        QTest::newRow("draw") << "DRAWN" << 3;
    }

    void aFighterAgainstHimselfIsNotRecorded() {
        QFETCH(QString, code);
        QFETCH(int, draws);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        giveRecords(game);
        game.start();
        const QString before = recordOf(game, abel);
        // The same name in both corners records nothing, so Abel's record must be unchanged.
        setResult(abel, abel, abel, code, QStringLiteral("10"));
        const quint32 expectedSeed = seedAfterDraws(7, draws);
        platform::setRandSeed(7);
        generate();
        QCOMPARE(recordOf(game, abel), before);
        // The announcer still draws the order of the totals as for any bout.
        QCOMPARE(platform::randSeed(), expectedSeed);
        QVERIFY(game.messages().messages().isEmpty());
        QVERIFY(FinalBell->OKBtn->isEnabled());
    }

    void aBoutOfOneFighterInBothCornersLeavesHisRecordAlone() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        testing::click(MainScreen, QStringLiteral("SpeedButton977"));
        const QString bruno = QStringLiteral("Bruno Castell");
        const QString before = recordOf(game, bruno);
        // Each bout uses its own seed, 300 to 302, so the three bouts are repeatable; setUpBout(0,
        // 0) puts the same fighter in both corners.
        for (int bout = 0; bout < 3; ++bout) {
            platform::setRandSeed(300 + static_cast<quint32>(bout));
            QVERIFY(testing::setUpBout(0, 0));
            QCOMPARE(Mainbar->BlueCornerLB->caption(), bruno);
            QVERIFY(testing::playBout().resultShown);
        }
        QCOMPARE(recordOf(game, bruno), before);
        // The sum over every fighter stays 0, so none of the three bouts was recorded for anyone.
        QCOMPARE(game.scalar(QStringLiteral("SELECT SUM(TitleFought) FROM fighters")).toInt(), 0);
    }

    void theResultFormIsLeftOnlyByDone() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        testing::click(MainScreen, QStringLiteral("SpeedButton977"));
        // Tries a window-system close event, Escape and close(); returns true only if the form is
        // still both visible and modal.
        const auto refusesToClose = [] {
            // The window system's close (Alt+F4, a taskbar close) and Escape.
            QCloseEvent request;
            QApplication::sendEvent(FinalBell, &request);
            QTest::keyClick(FinalBell, Qt::Key_Escape);
            FinalBell->close();
            return FinalBell->isVisible() && FinalBell->isModal();
        };
        bool keptBeforeGenerating = false;
        bool keptAfterGenerating = false;
        platform::setRandSeed(31);
        QVERIFY(testing::setUpBout(0, 1));
        const testing::BoutOutcome bout = testing::playBout([&] {
            keptBeforeGenerating = refusesToClose();
            testing::click(FinalBell, QStringLiteral("SpeedButton2"));
            keptAfterGenerating = refusesToClose();
            testing::click(FinalBell, QStringLiteral("OKBtn"));
        });
        QVERIFY(bout.resultShown);
        QVERIFY(keptBeforeGenerating);
        QVERIFY(keptAfterGenerating);
        QVERIFY(!FinalBell->isVisible());
        // Recorded exactly once, for both fighters.
        QCOMPARE(game.scalar(QStringLiteral("SELECT SUM(TitleFought) FROM fighters")).toInt(), 2);
        // The next bout starts and ends as usual.
        QVERIFY(testing::setUpBout(2, 3));
        QVERIFY(Mainbar->SpeedButton971->isEnabled());
        QVERIFY(testing::playBout().resultShown);
        QCOMPARE(game.scalar(QStringLiteral("SELECT SUM(TitleFought) FROM fighters")).toInt(), 4);
    }

    void aMissingOrSpoiledResultPictureStillBringsTheResultUp_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "missing" << QString();
        QTest::newRow("garbage") << "garbage"
                                 << "Cannot read picture \"15.bmp\": Unsupported image format.";
    }
    void aMissingOrSpoiledResultPictureStillBringsTheResultUp() {
        QFETCH(QString, how);
        QFETCH(QString, message);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        testing::click(MainScreen, QStringLiteral("SpeedButton977"));
        platform::setRandSeed(31);
        QVERIFY(testing::setUpBout(0, 1));
        // Deleted or spoiled while the game runs, after the set-up has shown it.
        if (how == QLatin1String("missing"))
            QVERIFY(QFile::remove(game.path(QStringLiteral("15.bmp"))));
        else
            testing::spoilPicture(game.path(QStringLiteral("15.bmp")), how);
        bool offeredGenerate = false;
        // Starting as false and true, the two flags make the checks fail if the callback never
        // runs.
        bool offeredDone = true;
        const testing::BoutOutcome bout = testing::playBout([&] {
            offeredGenerate = FinalBell->SpeedButton2->isEnabled();
            offeredDone = FinalBell->OKBtn->isEnabled();
            testing::finishResult();
        });
        QVERIFY(bout.resultShown);
        QVERIFY(offeredGenerate);
        QVERIFY(!offeredDone);
        QCOMPARE(game.messages().messages().size(), 1);
        // One Error message names the picture; for the spoiled file its exact text is checked as
        // well.
        QCOMPARE(game.messages().messages().front().kind, platform::MessageKind::Error);
        QVERIFY2(game.messages().texts().front().contains(QStringLiteral("15.bmp")),
                 qPrintable(game.messages().texts().front()));
        if (!message.isEmpty())
            QCOMPARE(game.messages().texts().front(), message);
        // The bout is still recorded for both fighters even though the picture failed.
        QCOMPARE(game.scalar(QStringLiteral("SELECT SUM(TitleFought) FROM fighters")).toInt(), 2);
        QVERIFY(!Mainbar->isVisible());
    }
};

// QTEST_MAIN creates the application and runs every private slot; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ResultTest)
#include "tst_result.moc"
