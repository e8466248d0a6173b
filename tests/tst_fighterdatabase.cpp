#include "support/gamefixture.h"
#include "support/otherprogram.h"

#include "database/data1.h"
#include "platform/data.h"
#include "platform/dataviews.h"
#include "shell/Main.h"
#include "tournament/tournament32unit.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

QStringList listedNames() {
    return testing::gridColumn(MainScreen, QStringLiteral("fightergrid"));
}

} // namespace

class FighterDatabaseTest : public QObject {
    Q_OBJECT
private slots:
    void startUpListsTheMiddleweightsBySurname() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        QCOMPARE(DataModule1->FighterQuery->sql(),
                 (QStringList{"Select * from fighters", "where PresentDivision='M' ",
                              "Order by Surname Asc"}));
        QCOMPARE(listedNames(),
                 (QStringList{"Bruno Castell", "Carl Dunmore", "Abel Marsh", "Eli Zabrowski"}));
        // The record labels show the first row from the moment the data module exists.
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("FighterNameDBText")),
                 QStringLiteral("Bruno Castell"));
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("AllFoughtDBText")),
                 QStringLiteral("55"));
    }

    void recordLabelsShowTheCalculatedAverages_data() {
        QTest::addColumn<int>("fought");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<int>("won");
        QTest::addColumn<int>("knockouts");
        QTest::addColumn<QString>("averageRounds");
        QTest::addColumn<QString>("knockoutPercentage");
        QTest::newRow("average rounds are truncated") << 3 << 20 << 3 << 1 << "6"
                                                      << "33";
        QTest::newRow("both figures truncated, not rounded") << 9 << 70 << 9 << 7 << "7"
                                                             << "77";
        QTest::newRow("wins without a knockout") << 5 << 30 << 4 << 0 << "6"
                                                 << "0";
        QTest::newRow("every win a knockout") << 2 << 5 << 2 << 2 << "2"
                                              << "100";
        QTest::newRow("no bouts") << 0 << 0 << 0 << 0 << "0"
                                  << "";
    }

    // The second fighter in the list is shaped, so the averages must follow
    // the row the player selects.
    void recordLabelsShowTheCalculatedAverages() {
        QFETCH(int, fought);
        QFETCH(int, rounds);
        QFETCH(int, won);
        QFETCH(int, knockouts);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.sql(QStringLiteral("UPDATE fighters SET TitleFought=9, NumberofRoundsFought=90, "
                                "TitleWon=8, TitleKO=2"));
        game.sql(QStringLiteral("UPDATE fighters SET TitleFought=?, NumberofRoundsFought=?, "
                                "TitleWon=?, TitleKO=? WHERE FighterName='Carl Dunmore'"),
                 {fought, rounds, won, knockouts});
        game.start();
        MainScreen->fightergrid->selectRow(1);
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("FighterNameDBText")),
                 QStringLiteral("Carl Dunmore"));
        QTEST(testing::caption(MainScreen, QStringLiteral("AverageRoundsDBText")), "averageRounds");
        QTEST(testing::caption(MainScreen, QStringLiteral("KOaverageDBText")),
              "knockoutPercentage");
    }

    void emptyDivisionGivesAnEmptyListAndBlankLabels() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        testing::click(MainScreen, QStringLiteral("SpeedButton979")); // Light
        QVERIFY(listedNames().isEmpty());
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("WeightLB")),
                 QStringLiteral("Lightweight"));
        for (const QString& view :
             {QStringLiteral("FighterNameDBText"), QStringLiteral("HomeTownDBText"),
              QStringLiteral("ChampionshipDBText"), QStringLiteral("TitleFoughtDBText"),
              QStringLiteral("AverageRoundsDBText"), QStringLiteral("KOaverageDBText"),
              QStringLiteral("AllKODBText")})
            QVERIFY2(testing::caption(MainScreen, view).isEmpty(), qPrintable(view));
        QVERIFY(game.messages().messages().isEmpty());
    }

    void aReadRefusedByAnotherProgramsLockLeavesTheListAsItWas_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("a division pick on the main screen") << "main";
        QTest::newRow("a tournament draw") << "tournament";
    }

    // Another program holds the file locked while the list is read again.
    void aReadRefusedByAnotherProgramsLockLeavesTheListAsItWas() {
        QFETCH(QString, screen);
        const testing::BriefLockWait briefWait;
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        const QStringList listed = listedNames();
        QCOMPARE(listed.size(), 4);
        {
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(game.path(QStringLiteral("k98.db")));
            QVERIFY(other.open());
            QSqlQuery lock(other);
            QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            testing::click(screen == QLatin1String("main") ? static_cast<QObject*>(MainScreen)
                                                           : Tournament32,
                           QStringLiteral("SpeedButton975")); // Heavy
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QCOMPARE(game.messages().messages().size(), 1);
        QVERIFY2(game.messages().texts().front().contains(QStringLiteral("database is locked")),
                 qPrintable(game.messages().texts().front()));
        QCOMPARE(listedNames(), listed);

        // The list is read again as "Done" reads it, and a corner loads from it.
        DataModule1->FighterQuery->refresh();
        testing::click(MainScreen, QStringLiteral("SpeedButton971")); // Red
        QCOMPARE(game.messages().messages().size(), 1);
        QCOMPARE(listedNames(), listed);
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("RedCornerLB")), listed.front());
    }
};

QTEST_MAIN(FighterDatabaseTest)
#include "tst_fighterdatabase.moc"
