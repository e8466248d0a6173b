/*
 * Checks the Clear Fighter Records form, opened by a button on MainScreen, against a game built
 * from the small seed. Its confirm button zeroes eight in-game record fields of every fighter and
 * closes the form, while the All fields, TitleDisq, TitleNocontest and traits stay. Each test
 * seeds records through SQL before start(), then clicks named buttons and reads the database and
 * the main screen's captions back. A row a trigger refuses must undo every write, give one error
 * box and keep the form open, and a later press must succeed; cancel and an empty table write
 * nothing.
 */
#include "support/gamefixture.h"

#include "database/data1.h"
#include "fight/Scores.h"
#include "shell/Main.h"
#include "shell/resetrecordsunit.h"

namespace {

// The eight fields the reset zeroes, joined with commas so each row reads as one string; after a
// reset SELECT DISTINCT yields the single row 0,0,0,0,0,0,0,0.
const QString inGameRecord = QStringLiteral(
    "TitleFought || ',' || TitleWon || ',' || TitleDrawn || ',' || TitleLost || ',' || "
    "TitleKO || ',' || PerformancePoints || ',' || NumberofRoundsFought || ',' || TournyWins");
// Fields the reset must leave alone, TitleDisq and TitleNocontest among them though they share the
// Title prefix.
const QString keptFields = QStringLiteral(
    "AllFought || ',' || AllWon || ',' || AllDrawn || ',' || AllLost || ',' || AllDisq || ',' "
    "|| AllNocontest || ',' || AllKO || ',' || TitleDisq || ',' || TitleNocontest || ',' || "
    "Shot || ',' || Style || ',' || Chin");

QStringList perFighter(testing::GameFixture& game, const QString& fields) {
    // One string per fighter in name order, so two calls compare row by row.
    return game.column(QStringLiteral("SELECT FighterName || ': ' || %1 FROM fighters "
                                      "ORDER BY FighterName")
                           .arg(fields));
}

// Every fighter with an in-game record, a disqualification, a no-contest and
// a Shot value of his own, so that a field written by mistake shows.
void giveEveryoneARecord(testing::GameFixture& game) {
    // Values grow with FighterNumber: fighter 2 gets TitleFought 8, TitleLost 3, 42 rounds and
    // Shot 5, and 4 wins, 1 draw and 3 losses add up to the 8 fought.
    game.sql(QStringLiteral(
        "UPDATE fighters SET TitleFought=6+FighterNumber, TitleWon=4, TitleDrawn=1, "
        "TitleLost=1+FighterNumber, TitleKO=2, PerformancePoints=60, "
        "NumberofRoundsFought=40+FighterNumber, TournyWins=1, TitleDisq=1, TitleNocontest=2, "
        "Shot=3+FighterNumber"));
}

void openResetForm() {
    testing::click(MainScreen, QStringLiteral("SpeedButton9713")); // Clear Fighter Records
    QVERIFY(ResetRecords->isVisible());
}

} // namespace

class RecordResetTest : public QObject {
    Q_OBJECT
private slots:
    void resetZeroesTheInGameRecordOfEveryFighterOnly() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        giveEveryoneARecord(game);
        game.start();
        // Taken after start(), so anything the start itself writes is part of the baseline.
        const QStringList kept = perFighter(game, keptFields);
        const int fighters = game.scalar(QStringLiteral("SELECT COUNT(*) FROM fighters")).toInt();
        openResetForm();
        testing::click(ResetRecords, QStringLiteral("SpeedButton971"));
        QCOMPARE(game.column(QStringLiteral("SELECT DISTINCT %1 FROM fighters").arg(inGameRecord)),
                 QStringList{"0,0,0,0,0,0,0,0"});
        QCOMPARE(perFighter(game, keptFields), kept);
        // Same count: the reset deletes no row.
        QCOMPARE(game.scalar(QStringLiteral("SELECT COUNT(*) FROM fighters")).toInt(), fighters);
        QVERIFY(!ResetRecords->isVisible());
        QVERIFY(game.messages().texts().isEmpty());
    }

    void fighterListShowsTheZerosAtOnce() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        giveEveryoneARecord(game);
        game.start();
        // The list shows a nonzero count before the reset, so the zeros after it come from the
        // reset.
        QVERIFY(testing::caption(MainScreen, QStringLiteral("TitleFoughtDBText")) != "0");
        openResetForm();
        testing::click(ResetRecords, QStringLiteral("SpeedButton971"));
        for (const char* view :
             {"TitleFoughtDBText", "TitleWonDBText", "TitleLostDBText", "TitleDrawnDBText",
              "TitleKODBText", "PerformancePointsDBText", "NumberofRoundsFoughtDBText",
              "TournyWinsDBText", "AverageRoundsDBText"})
            QCOMPARE(testing::caption(MainScreen, QString::fromLatin1(view)), QStringLiteral("0"));
        // TitleDisq is not reset, so every fighter's seeded 1 still shows.
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("TitleDisqDBText")),
                 QStringLiteral("1"));
        // Without bouts there is no knockout percentage.
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("KOaverageDBText")), QString());
    }

    void aRefusedRowLeavesEveryRecordAsItWas() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        giveEveryoneARecord(game);
        // Abel Marsh and Bruno Castell come before Carl Dunmore in key order,
        // so their rows are written before his is refused.
        game.sql(QStringLiteral(
            "CREATE TRIGGER t BEFORE UPDATE ON fighters WHEN OLD.FighterName='Carl Dunmore' "
            "BEGIN SELECT RAISE(ABORT, 'record locked'); END"));
        game.start();
        // The stored records and the count shown are taken before the press, to compare after the
        // refusal.
        const QStringList stored = perFighter(game, inGameRecord);
        const QString listedFought =
            testing::caption(MainScreen, QStringLiteral("TitleFoughtDBText"));
        openResetForm();
        testing::click(ResetRecords, QStringLiteral("SpeedButton971"));

        // Every row, Abel Marsh's and Bruno Castell's included, is back to its stored value.
        QCOMPARE(perFighter(game, inGameRecord), stored);
        QCOMPARE(game.messages().messages().size(), 1);
        const platform::Message box = game.messages().messages().front();
        QCOMPARE(box.kind, platform::MessageKind::Error);
        QVERIFY2(box.text.contains(QStringLiteral("record locked")), qPrintable(box.text));
        // The box shows the database's reason inside a full sentence ending in a full stop.
        QVERIFY(box.text.endsWith(QLatin1Char('.')));
        // The form stays open, so the player can press again.
        QVERIFY(ResetRecords->isVisible());
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("TitleFoughtDBText")), listedFought);
        // The result form's table shows the stored rows, not the rolled-back writes.
        platform::Table* table = FinalBell->Table1;
        // findKey puts the table on Abel Marsh's row; a nonzero TitleFought there is the stored
        // value.
        QVERIFY(table->findKey({QStringLiteral("Abel Marsh")}));
        QVERIFY(table->fieldByName(QStringLiteral("TitleFought")).asInteger() > 0);

        // Once the row can be written, a second press resets everyone.
        game.sql(QStringLiteral("DROP TRIGGER t"));
        testing::click(ResetRecords, QStringLiteral("SpeedButton971"));
        QCOMPARE(game.column(QStringLiteral("SELECT DISTINCT %1 FROM fighters").arg(inGameRecord)),
                 QStringList{"0,0,0,0,0,0,0,0"});
        QVERIFY(!ResetRecords->isVisible());
        // Still one box: the successful press added none.
        QCOMPARE(game.messages().messages().size(), 1);
    }

    void cancelWritesNothing() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        giveEveryoneARecord(game);
        game.start();
        const QStringList stored = perFighter(game, inGameRecord);
        openResetForm();
        testing::click(ResetRecords, QStringLiteral("SpeedButton972")); // Cancel Record Reset
        // Cancel closes the form and leaves every record as stored.
        QCOMPARE(perFighter(game, inGameRecord), stored);
        QVERIFY(!ResetRecords->isVisible());
    }

    void resetOfAnEmptyTableWritesNothing() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        // All fighters are deleted before start(), so the reset updates no row.
        game.sql(QStringLiteral("DELETE FROM fighters"));
        game.start();
        openResetForm();
        testing::click(ResetRecords, QStringLiteral("SpeedButton971"));
        QCOMPARE(game.scalar(QStringLiteral("SELECT COUNT(*) FROM fighters")).toInt(), 0);
        // Updating no row is not an error: no box is shown.
        QVERIFY(game.messages().texts().isEmpty());
        QVERIFY(!ResetRecords->isVisible());
    }
};

QTEST_MAIN(RecordResetTest)
#include "tst_recordreset.moc"
