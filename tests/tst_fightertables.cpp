#include "support/gamefixture.h"
#include "support/otherprogram.h"

#include "database/data1.h"
#include "platform/dataviews.h"
#include "shell/Main.h"
#include "shell/champsunit.h"

#include <QAccessible>
#include <QHeaderView>
#include <QTableView>

namespace {

// In-game records of the small seed's Middleweights, shaped so that every
// criterion ranks them differently. Zabrowski has no win, Marsh and Castell
// no tournament win.
void shapeMiddleweights(testing::GameFixture& game) {
    const QString shape = QStringLiteral(
        "UPDATE fighters SET TitleFought=?, TitleWon=?, TitleLost=?, TitleDrawn=?, TitleKO=?, "
        "NumberofRoundsFought=?, PerformancePoints=?, TournyWins=? WHERE Surname=?");
    game.sql(shape, {5, 4, 1, 0, 1, 50, 80, 0, "Marsh"});
    game.sql(shape, {9, 2, 3, 4, 2, 20, 22, 1, "Dunmore"});
    game.sql(shape, {6, 3, 0, 3, 3, 35, 50, 0, "Castell"});
    game.sql(shape, {7, 0, 6, 1, 0, 60, 0, 2, "Zabrowski"});
}

const int heavyweight = 0;
const int middleweight = 2;
const int welterweight = 3;
const int flyweight = 7;
const int allFighters = 8;

void chooseWeight(int item) {
    auto* weights = testing::component<platform::RadioGroup>(champs, QStringLiteral("Weights"));
    QVERIFY(weights != nullptr);
    weights->button(item)->click();
    QCOMPARE(weights->itemIndex(), item);
}

QStringList listed() {
    return testing::gridColumn(champs, QStringLiteral("DBGrid1"));
}

QStringList surnames(const QStringList& names) {
    QStringList result;
    for (const QString& name : names)
        result << name.section(QLatin1Char(' '), -1);
    return result;
}

} // namespace

class FighterTablesTest : public QObject {
    Q_OBJECT
private slots:
    // The grid tells a reader of the cell it moves to by its place among the
    // grid's children, counted as the view counts them; numbered otherwise,
    // the reader heard the next row's cell, and of the last row nothing.
    void aReaderFindsEachCellOfTheGridWhereTheViewCountsIt() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        champs->show();
        platform::DBGrid* grid = champs->DBGrid1;
        QVERIFY(grid->rowCount() >= 3);
        // The toolkit's own table over the same rows counts as its view does.
        QTableView plain;
        plain.setModel(grid->model());
        plain.verticalHeader()->hide();
        QAccessibleInterface* ours = QAccessible::queryAccessibleInterface(grid);
        QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(&plain);
        QCOMPARE(ours->childCount(), qts->childCount());
        const int last = grid->rowCount() - 1;
        const int columns = grid->model()->columnCount();
        for (const QPoint cell :
             {QPoint(0, 0), QPoint(columns - 1, 1), QPoint(0, last), QPoint(columns - 1, last)}) {
            const int place = qts->indexOfChild(qts->tableInterface()->cellAt(cell.y(), cell.x()));
            QAccessibleInterface* found = ours->child(place);
            QVERIFY(found != nullptr);
            QCOMPARE(found->text(QAccessible::Name), grid->cellText(cell.y(), cell.x()));
            QCOMPARE(ours->indexOfChild(found), place);
        }
        champs->close();
    }

    void startsOnHeavyweightBoundToTheSharedFighterList() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        QCOMPARE(champs->caption(), QStringLiteral("Current Kestrawyn '98 Records"));
        QCOMPARE(champs->Weights->itemIndex(), heavyweight);
        QCOMPARE(champs->Weights->items().last(), QStringLiteral("All Fighters"));
        // Before any choice the grid shows what the shared list holds: the
        // Middleweights by surname.
        QCOMPARE(listed(),
                 (QStringList{"Bruno Castell", "Carl Dunmore", "Abel Marsh", "Eli Zabrowski"}));
    }

    void theDivisionChoiceNamesWhatTheTablesListWhenTheyOpen_data() {
        QTest::addColumn<QString>("mainScreenButton");
        QTest::addColumn<int>("weight");
        QTest::newRow("the list as start-up leaves it") << QString() << middleweight;
        QTest::newRow("the main screen's heavyweights") << "SpeedButton975" << heavyweight;
        QTest::newRow("the main screen's flyweights, an empty list")
            << "SpeedButton9712" << flyweight;
    }

    void theDivisionChoiceNamesWhatTheTablesListWhenTheyOpen() {
        QFETCH(QString, mainScreenButton);
        QFETCH(int, weight);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        // Chosen at an earlier visit.
        champs->Weights->setItemIndex(welterweight);
        if (!mainScreenButton.isEmpty())
            testing::click(MainScreen, mainScreenButton);
        const QStringList shown = testing::gridColumn(MainScreen, QStringLiteral("fightergrid"));
        int chosen = -1;
        QStringList listedWhenOpen;
        testing::whenIdle([&] {
            chosen = champs->Weights->itemIndex();
            listedWhenOpen = listed();
            testing::click(champs, QStringLiteral("SpeedButton971"));
        });
        testing::click(MainScreen, QStringLiteral("SpeedButton9715"));
        QCOMPARE(chosen, weight);
        QCOMPARE(listedWhenOpen, shown);
    }

    void eachCriterionRanksTheDivisionHighestFirst_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QStringList>("expected");
        const QStringList fights{"Dunmore", "Zabrowski", "Castell", "Marsh"};
        const QStringList wins{"Marsh", "Castell", "Dunmore"};
        const QStringList losses{"Zabrowski", "Dunmore", "Marsh", "Castell"};
        const QStringList draws{"Dunmore", "Castell", "Zabrowski", "Marsh"};
        const QStringList knockouts{"Castell", "Dunmore", "Marsh", "Zabrowski"};
        const QStringList rounds{"Zabrowski", "Marsh", "Castell", "Dunmore"};
        const QStringList winPercentage{"Marsh", "Castell", "Dunmore", "Zabrowski"};
        const QStringList tournamentWins{"Zabrowski", "Dunmore"};
        QTest::newRow("Fights") << "SpeedButton972" << middleweight << fights;
        QTest::newRow("Fought header") << "HeaderFoughtButton" << middleweight << fights;
        QTest::newRow("Wins: only winners") << "SpeedButton973" << middleweight << wins;
        QTest::newRow("Won header") << "HeaderWonButton" << middleweight << wins;
        QTest::newRow("Losses") << "SpeedButton974" << middleweight << losses;
        QTest::newRow("Lost header") << "HeaderLostButton" << middleweight << losses;
        QTest::newRow("Draws") << "SpeedButton975" << middleweight << draws;
        QTest::newRow("Drawn header") << "HeaderDrawnButton" << middleweight << draws;
        QTest::newRow("KOs") << "SpeedButton976" << middleweight << knockouts;
        QTest::newRow("KO header") << "HeaderKOButton" << middleweight << knockouts;
        QTest::newRow("Rounds") << "SpeedButton977" << middleweight << rounds;
        QTest::newRow("Rounds header") << "HeaderRoundsButton" << middleweight << rounds;
        QTest::newRow("Win %") << "SpeedButton9718" << middleweight << winPercentage;
        QTest::newRow("Win % header") << "SpeedButton9717" << middleweight << winPercentage;
        QTest::newRow("Tournys: only tournament winners")
            << "SpeedButton9719" << middleweight << tournamentWins;
        QTest::newRow("Tournament Wins header")
            << "SpeedButton9716" << middleweight << tournamentWins;
        QTest::newRow("Wins without any win in the division: empty")
            << "SpeedButton973" << heavyweight << QStringList{};
        QTest::newRow("Heavyweights")
            << "SpeedButton972" << heavyweight << QStringList{"Brandt", "Oakley"};
        QTest::newRow("Welterweights")
            << "SpeedButton974" << welterweight << QStringList{"Nightingale-Montgomery"};
        QTest::newRow("Flyweights: none in the database")
            << "SpeedButton9718" << flyweight << QStringList{};
    }

    void eachCriterionRanksTheDivisionHighestFirst() {
        QFETCH(QString, button);
        QFETCH(int, weight);
        QFETCH(QStringList, expected);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        shapeMiddleweights(game);
        // Different fight counts keep the Heavyweights' order fixed.
        game.sql(QStringLiteral("UPDATE fighters SET TitleFought=3 WHERE Surname='Brandt'"));
        game.start();
        chooseWeight(weight);
        testing::click(champs, button);
        QCOMPARE(surnames(listed()), expected);
    }

    void theQueryNamesTheDivisionCodeAndTheCriterion_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QStringList>("sql");
        QTest::newRow("fights, Flyweight")
            << "SpeedButton972" << flyweight
            << QStringList{"Select * from fighters", "where PresentDivision='FY'",
                           "Order by TitleFought Desc"};
        QTest::newRow("wins, Light-heavyweight")
            << "HeaderWonButton" << 1
            << QStringList{"Select * from fighters", "where PresentDivision='LH' and TitleWon>0",
                           "Order by TitleWon Desc"};
        QTest::newRow("tournament wins, Bantamweight")
            << "SpeedButton9716" << 6
            << QStringList{"Select * from fighters", "where PresentDivision='B' and TournyWins>0",
                           "Order by TournyWins Desc"};
    }

    void theQueryNamesTheDivisionCodeAndTheCriterion() {
        QFETCH(QString, button);
        QFETCH(int, weight);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        chooseWeight(weight);
        testing::click(champs, button);
        QTEST(DataModule1->FighterQuery->sql(), "sql");
    }

    void gridShowsTheElevenRecordColumnsInOrder() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        shapeMiddleweights(game);
        game.start();
        chooseWeight(middleweight);
        testing::click(champs, QStringLiteral("SpeedButton976")); // KOs: Castell first
        QStringList cells;
        for (int column = 0; column < 11; ++column)
            cells << champs->DBGrid1->cellText(0, column);
        // Castell: 6 fought, 3 won, 0 lost, 3 drawn, 3 KOs, 50 %, 35 rounds,
        // 35 div 6 = 5 rounds a bout, every win a knockout, no tournament.
        QCOMPARE(cells, (QStringList{"Bruno Castell", "6", "3", "0", "3", "3", "50", "35", "5",
                                     "100", "0"}));
    }

    void allFightersLeavesTheListingAsItIs() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        shapeMiddleweights(game);
        game.start();
        chooseWeight(middleweight);
        testing::click(champs, QStringLiteral("SpeedButton977"));
        const QStringList sql = DataModule1->FighterQuery->sql();
        const QStringList before = listed();
        chooseWeight(allFighters);
        for (const char* button :
             {"SpeedButton972", "SpeedButton973", "SpeedButton974", "SpeedButton975",
              "SpeedButton976", "SpeedButton977", "SpeedButton9718", "SpeedButton9719",
              "HeaderFoughtButton", "HeaderWonButton", "SpeedButton9717", "SpeedButton9716"}) {
            testing::click(champs, QString::fromLatin1(button));
            QCOMPARE(DataModule1->FighterQuery->sql(), sql);
            QCOMPARE(listed(), before);
        }
        QVERIFY(game.messages().texts().isEmpty());
    }

    // Another program holds the file locked while the Heavyweights are asked
    // for: the Middleweights' listing stays, and the next ask once the lock
    // is gone lists the Heavyweights.
    void aListingRefusedByALockLeavesTheListingAsItWas() {
        const testing::BriefLockWait briefWait;
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        shapeMiddleweights(game);
        game.start();
        chooseWeight(middleweight);
        testing::click(champs, QStringLiteral("SpeedButton972")); // Fights
        const QStringList sql = DataModule1->FighterQuery->sql();
        const QStringList before = listed();
        QCOMPARE(before.size(), 4);
        chooseWeight(heavyweight);
        {
            testing::OtherProgram other(game.path(QStringLiteral("k98.db")));
            QVERIFY(other.holdExclusiveLock());
            testing::click(champs, QStringLiteral("SpeedButton972"));
            QCOMPARE(game.messages().messages().size(), 1);
            QVERIFY2(game.messages().texts().front().contains(QStringLiteral("database is locked")),
                     qPrintable(game.messages().texts().front()));
            QCOMPARE(DataModule1->FighterQuery->sql(), sql);
            QCOMPARE(listed(), before);
            other.release();
        }
        testing::click(champs, QStringLiteral("SpeedButton972"));
        QStringList heavyweights = surnames(listed());
        heavyweights.sort();
        QCOMPARE(heavyweights, (QStringList{"Brandt", "Oakley"}));
        QCOMPARE(game.messages().messages().size(), 1);
    }

    void averageHeadingsDoNothing() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        shapeMiddleweights(game);
        game.start();
        chooseWeight(middleweight);
        testing::click(champs, QStringLiteral("SpeedButton974"));
        const QStringList sql = DataModule1->FighterQuery->sql();
        const QStringList before = listed();
        for (const char* heading : {"HeaderAvRdButton", "HeaderKOPercentButton"}) {
            QCOMPARE(testing::caption(champs, QString::fromLatin1(heading)),
                     QString::fromLatin1(heading) == QLatin1String("HeaderAvRdButton")
                         ? QStringLiteral("Av.Rd")
                         : QStringLiteral("KO %"));
            testing::click(champs, QString::fromLatin1(heading));
            QCOMPARE(DataModule1->FighterQuery->sql(), sql);
            QCOMPARE(listed(), before);
        }
    }

    void mainScreenListsTheLastTableAfterTheFormCloses() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        shapeMiddleweights(game);
        game.start();
        testing::click(MainScreen, QStringLiteral("SpeedButton975")); // main screen: Heavy
        bool pictureShown = false;
        testing::whenIdle([&pictureShown] {
            QVERIFY(champs->isVisible());
            pictureShown = champs->Image2->hasPicture();
            chooseWeight(middleweight);
            testing::click(champs, QStringLiteral("SpeedButton973")); // Wins
            testing::click(champs, QStringLiteral("SpeedButton971")); // Close Records
        });
        testing::click(MainScreen, QStringLiteral("SpeedButton9715")); // View Fighter Tables
        QVERIFY(!champs->isVisible());
        QVERIFY(pictureShown);
        QCOMPARE(surnames(testing::gridColumn(MainScreen, QStringLiteral("fightergrid"))),
                 (QStringList{"Marsh", "Castell", "Dunmore"}));
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("FighterNameDBText")),
                 QStringLiteral("Abel Marsh"));
        // The main screen names the division its list now shows.
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("WeightLB")),
                 QStringLiteral("Middleweight"));
    }
};

QTEST_MAIN(FighterTablesTest)
#include "tst_fightertables.moc"
