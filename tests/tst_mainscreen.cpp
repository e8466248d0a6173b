#include "support/gamefixture.h"
#include "support/otherprogram.h"

#include "database/data1.h"
#include "platform/dataviews.h"
#include "shell/Main.h"
#include "shell/champsunit.h"
#include "tournament/tournament32unit.h"

namespace {

const QString sameDivision = QStringLiteral("Fighters must be from the same weight division");

QStringList listedNames() {
    return testing::gridColumn(MainScreen, QStringLiteral("fightergrid"));
}

void chooseOrdering(int item) {
    auto* order = testing::component<platform::RadioGroup>(MainScreen, QStringLiteral("OrderBy"));
    QVERIFY(order != nullptr);
    order->button(item)->click();
    QCOMPARE(order->itemIndex(), item);
}

// Plays a script of main-screen steps: a division button by its caption,
// "Clear", or "Red n"/"Blue n" to select list row n and press that corner
// ("Red" alone presses without selecting).
void play(const QStringList& steps) {
    const QMap<QString, QString> divisionButtons{
        {"Heavy", "SpeedButton975"},   {"Light-Heavy", "SpeedButton976"},
        {"Middle", "SpeedButton977"},  {"Welter", "SpeedButton978"},
        {"Light", "SpeedButton979"},   {"Feather", "SpeedButton9711"},
        {"Bantam", "SpeedButton9710"}, {"Fly", "SpeedButton9712"}};
    for (const QString& step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (divisionButtons.contains(step)) {
            testing::click(MainScreen, divisionButtons[step]);
        } else if (step == QLatin1String("Draw Middle")) {
            // A middleweight tournament drawn on the tournament screen.
            testing::whenIdle([] {
                testing::click(Tournament32, QStringLiteral("SpeedButton977"));
                testing::click(Tournament32, QStringLiteral("SpeedButton971"));
            });
            testing::click(MainScreen, QStringLiteral("SpeedButton973"));
        } else if (step == QLatin1String("Tables Middle")) {
            // The fighter tables listing the middleweights by fights.
            testing::whenIdle([] {
                champs->Weights->button(2)->click();
                testing::click(champs, QStringLiteral("SpeedButton972"));
                testing::click(champs, QStringLiteral("SpeedButton971"));
            });
            testing::click(MainScreen, QStringLiteral("SpeedButton9715"));
        } else if (step == QLatin1String("Clear")) {
            testing::click(MainScreen, QStringLiteral("SpeedButton972"));
        } else {
            if (words.size() > 1)
                MainScreen->fightergrid->selectRow(words[1].toInt());
            testing::click(MainScreen, words[0] == QLatin1String("Red")
                                           ? QStringLiteral("SpeedButton971")
                                           : QStringLiteral("SpeedButton9714"));
        }
    }
}

} // namespace

class MainScreenTest : public QObject {
    Q_OBJECT
private slots:
    void atStartNoDivisionIsChosenAndBothCornersAreEmpty() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        QCOMPARE(MainScreen->caption(), QString(80, QLatin1Char(' ')) + "Kestrawyn '98");
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("WeightLB")), QString());
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("BoutLB")), QString());
        QVERIFY(!MainScreen->BoutLB->isVisibleTo(MainScreen));
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("RedCornerLB")), QString());
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("BlueCornerLB")), QString());
        QCOMPARE(MainScreen->OrderBy->itemIndex(), 0);
        QVERIFY(MainScreen->Image1->hasPicture());
    }

    void divisionButtonListsTheDivisionInTheChosenOrder_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("expected");
        // Middleweights shaped so that every ordering gives a different list.
        QTest::newRow("By Name") << 0 << QStringList{"Castell", "Dunmore", "Marsh", "Zabrowski"};
        QTest::newRow("By Win/Loss %")
            << 1 << QStringList{"Castell", "Marsh", "Dunmore", "Zabrowski"};
        QTest::newRow("By Fights") << 2 << QStringList{"Dunmore", "Zabrowski", "Marsh", "Castell"};
        QTest::newRow("By Wins") << 3 << QStringList{"Marsh", "Castell", "Dunmore", "Zabrowski"};
        QTest::newRow("By Losses") << 4 << QStringList{"Zabrowski", "Dunmore", "Marsh", "Castell"};
        QTest::newRow("By Draws") << 5 << QStringList{"Dunmore", "Marsh", "Zabrowski", "Castell"};
        QTest::newRow("By KO") << 6 << QStringList{"Castell", "Marsh", "Zabrowski", "Dunmore"};
        QTest::newRow("By Rounds") << 7 << QStringList{"Zabrowski", "Castell", "Dunmore", "Marsh"};
    }

    void divisionButtonListsTheDivisionInTheChosenOrder() {
        QFETCH(int, item);
        QFETCH(QStringList, expected);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        const QString shape = QStringLiteral(
            "UPDATE fighters SET PerformancePoints=?, TitleFought=?, TitleWon=?, TitleLost=?, "
            "TitleDrawn=?, TitleKO=?, NumberofRoundsFought=? WHERE Surname=?");
        game.sql(shape, {100, 3, 3, 0, 0, 3, 30, "Castell"});
        game.sql(shape, {22, 9, 2, 4, 3, 0, 25, "Dunmore"});
        game.sql(shape, {57, 7, 4, 1, 2, 2, 20, "Marsh"});
        game.sql(shape, {12, 8, 1, 6, 1, 1, 80, "Zabrowski"});
        game.start();
        testing::click(MainScreen, QStringLiteral("SpeedButton975")); // Heavy
        chooseOrdering(item);
        testing::click(MainScreen, QStringLiteral("SpeedButton977")); // Middle
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("WeightLB")),
                 QStringLiteral("Middleweight"));
        QStringList surnames;
        for (const QString& name : listedNames())
            surnames << name.section(QLatin1Char(' '), -1);
        QCOMPARE(surnames, expected);
        // The first row of the new list is the current fighter.
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("FighterNameDBText")),
                 listedNames().value(0));
    }

    void divisionButtonIssuesTheThreeLineQuery_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("sql");
        // Each division with a different ordering, so every line is seen once.
        const auto lines = [](const char* code, const char* order) {
            return QStringList{QStringLiteral("Select * from fighters"),
                               QStringLiteral("where PresentDivision='%1'").arg(code),
                               QString::fromLatin1(order)};
        };
        QTest::newRow("Heavy") << "SpeedButton975" << 0 << lines("H", "Order by Surname Asc");
        QTest::newRow("Light-Heavy")
            << "SpeedButton976" << 1 << lines("LH", "Order by PerformancePoints Desc");
        QTest::newRow("Middle") << "SpeedButton977" << 2 << lines("M", "Order by TitleFought desc");
        QTest::newRow("Welter") << "SpeedButton978" << 3 << lines("W", "Order by TitleWon desc");
        QTest::newRow("Light") << "SpeedButton979" << 4 << lines("L", "Order by TitleLost desc");
        QTest::newRow("Feather") << "SpeedButton9711" << 5
                                 << lines("F", "Order by TitleDrawn desc");
        QTest::newRow("Bantam") << "SpeedButton9710" << 6 << lines("B", "Order by TitleKO desc");
        QTest::newRow("Fly") << "SpeedButton9712" << 7
                             << lines("FY", "Order by NumberofRoundsFought desc");
    }

    void divisionButtonIssuesTheThreeLineQuery() {
        QFETCH(QString, button);
        QFETCH(int, item);
        QFETCH(QStringList, sql);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        chooseOrdering(item);
        testing::click(MainScreen, button);
        QCOMPARE(DataModule1->FighterQuery->sql(), sql);
        QVERIFY(DataModule1->FighterQuery->active());
    }

    void choosingAnOrderingAloneLeavesTheListUnchanged() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.sql(QStringLiteral("UPDATE fighters SET TitleWon=? WHERE Surname=?"),
                 {5, "Zabrowski"});
        game.start();
        const QStringList byName{"Bruno Castell", "Carl Dunmore", "Abel Marsh", "Eli Zabrowski"};
        chooseOrdering(3); // By Wins
        QCOMPARE(listedNames(), byName);
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("WeightLB")), QString());
        testing::click(MainScreen, QStringLiteral("SpeedButton977")); // Middle
        QCOMPARE(listedNames().value(0), QStringLiteral("Eli Zabrowski"));
    }

    void cornerPressesFollowTheSameDivisionRule_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("red");
        QTest::addColumn<QString>("blue");
        QTest::addColumn<QString>("bout");
        QTest::addColumn<int>("refusals");
        // Middle by name: Castell, Dunmore, Marsh, Zabrowski; Heavy: Brandt, Oakley.
        // The bout's division is its first fighter's own, whatever is listed.
        QTest::newRow("no division listed yet, then a heavyweight is refused")
            << QStringList{"Red 1", "Heavy", "Blue 1"} << "Carl Dunmore"
            << ""
            << "Middleweight" << 1;
        QTest::newRow("a tournament draw listed the middleweights")
            << QStringList{"Heavy", "Draw Middle", "Red 0", "Heavy", "Blue 0"} << "Bruno Castell"
            << ""
            << "Middleweight" << 1;
        QTest::newRow("the fighter tables listed the middleweights")
            << QStringList{"Heavy", "Tables Middle", "Red 0", "Heavy", "Blue 0"} << "Abel Marsh"
            << ""
            << "Middleweight" << 1;
        QTest::newRow("blue from another division is refused")
            << QStringList{"Heavy", "Red 0", "Middle", "Blue 0"} << "Hugo Brandt"
            << ""
            << "Heavyweight" << 1;
        QTest::newRow("red from another division is refused")
            << QStringList{"Welter", "Blue 0", "Heavy", "Red 0"} << ""
            << "Fabian Nightingale-Montgomery"
            << "Welterweight" << 1;
        QTest::newRow("listing the recorded division again is accepted")
            << QStringList{"Heavy", "Red 0", "Middle", "Blue 0", "Heavy", "Blue 1"} << "Hugo Brandt"
            << "Ivan Oakley"
            << "Heavyweight" << 1;
        QTest::newRow("a second red press replaces red only")
            << QStringList{"Middle", "Red 0", "Blue 1", "Red 2"} << "Abel Marsh"
            << "Carl Dunmore"
            << "Middleweight" << 0;
        QTest::newRow("Clear Fighters empties the corners and the division")
            << QStringList{"Heavy", "Red 0", "Blue 1", "Clear"} << ""
            << ""
            << "" << 0;
        QTest::newRow("after Clear Fighters any division is accepted")
            << QStringList{"Heavy", "Red 0", "Clear", "Middle", "Blue 2"} << ""
            << "Abel Marsh"
            << "Middleweight" << 0;
        QTest::newRow("a press on an empty list records no division")
            << QStringList{"Light", "Red", "Middle", "Blue 0"} << ""
            << "Bruno Castell"
            << "Middleweight" << 0;
    }

    void cornerPressesFollowTheSameDivisionRule() {
        QFETCH(QStringList, steps);
        QFETCH(int, refusals);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        play(steps);
        QTEST(testing::caption(MainScreen, QStringLiteral("RedCornerLB")), "red");
        QTEST(testing::caption(MainScreen, QStringLiteral("BlueCornerLB")), "blue");
        QTEST(testing::caption(MainScreen, QStringLiteral("BoutLB")), "bout");
        QCOMPARE(game.messages().texts(), QStringList(refusals, sameDivision));
        QVERIFY(game.messages().messages().isEmpty() ||
                game.messages().messages().front().kind == platform::MessageKind::Information);
    }

    // Another program holds the file locked while Heavy is pressed: the
    // label keeps naming the middleweights the list still shows, so the bout
    // is recorded as theirs and a heavyweight listed later is refused.
    void aRefusedDivisionPickKeepsTheLabelWithTheList() {
        const testing::BriefLockWait briefWait;
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        play({"Middle"});
        const QStringList middleweights = listedNames();
        {
            testing::OtherProgram other(game.path(QStringLiteral("k98.db")));
            QVERIFY(other.holdExclusiveLock());
            play({"Heavy"});
            QCOMPARE(game.messages().messages().size(), 1);
            QVERIFY2(game.messages().texts().front().contains(QStringLiteral("database is locked")),
                     qPrintable(game.messages().texts().front()));
            QCOMPARE(testing::caption(MainScreen, QStringLiteral("WeightLB")),
                     QStringLiteral("Middleweight"));
            QCOMPARE(listedNames(), middleweights);
            play({"Red 2"});
            other.release();
        }
        play({"Heavy", "Blue 0"});
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("WeightLB")),
                 QStringLiteral("Heavyweight"));
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("RedCornerLB")),
                 QStringLiteral("Abel Marsh"));
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("BlueCornerLB")), QString());
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("BoutLB")),
                 QStringLiteral("Middleweight"));
        QCOMPARE(game.messages().texts().mid(1), QStringList{sameDivision});
    }

    void theLabelNamesTheDivisionTheListShowsWhicheverScreenListedIt_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("division");
        QTest::newRow("the main screen's own button") << QStringList{"Heavy"} << "Heavyweight";
        QTest::newRow("a tournament draw") << QStringList{"Heavy", "Draw Middle"} << "Middleweight";
        QTest::newRow("the fighter tables")
            << QStringList{"Heavy", "Tables Middle"} << "Middleweight";
    }

    void theLabelNamesTheDivisionTheListShowsWhicheverScreenListedIt() {
        QFETCH(QStringList, steps);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        play(steps);
        QTEST(testing::caption(MainScreen, QStringLiteral("WeightLB")), "division");
    }

    void clearFightersKeepsTheListedDivision() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        play({"Heavy", "Red 1", "Clear"});
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("WeightLB")),
                 QStringLiteral("Heavyweight"));
        QCOMPARE(listedNames(), (QStringList{"Hugo Brandt", "Ivan Oakley"}));
    }
};

QTEST_MAIN(MainScreenTest)
#include "tst_mainscreen.moc"
