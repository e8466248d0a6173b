#include "support/gamefixture.h"

#include "shell/Main.h"
#include "shell/helpcreditsunit.h"

namespace {

const QStringList pages{"Mainmenumemo", "Fightsmemo",     "Tournamentmemo",
                        "Strategymemo", "Statisticsmemo", "fightertablememo"};

QStringList visiblePages() {
    QStringList shown;
    for (const QString& page : pages) {
        auto* memo = testing::component<platform::Memo>(HelpCredits, page);
        if (memo != nullptr && memo->isVisibleTo(HelpCredits))
            shown << page;
    }
    return shown;
}

// Opens the help from the main screen, runs `whileOpen` and leaves by "Back to Main Menu".
void visitHelp(const std::function<void()>& whileOpen) {
    testing::whenIdle([whileOpen] {
        QVERIFY(HelpCredits->isVisible());
        whileOpen();
        testing::click(HelpCredits, QStringLiteral("SpeedButton974"));
    });
    testing::click(MainScreen, QStringLiteral("SpeedButton9718")); // Help and Credits
    QVERIFY(!HelpCredits->isVisible());
}

} // namespace

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheMainMenuPageAndKeepsTheLastChoice() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        QStringList firstVisit;
        bool picturesShown = false;
        visitHelp([&] {
            firstVisit = visiblePages();
            picturesShown = HelpCredits->Image1->hasPicture() &&
                            HelpCredits->Image2->hasPicture() && HelpCredits->Image3->hasPicture();
            testing::click(HelpCredits, QStringLiteral("SpeedButton978")); // Statistics
        });
        QCOMPARE(firstVisit, QStringList{"Mainmenumemo"});
        QVERIFY(picturesShown);
        QStringList secondVisit;
        visitHelp([&] { secondVisit = visiblePages(); });
        QCOMPARE(secondVisit, QStringList{"Statisticsmemo"});
        QVERIFY(game.messages().texts().isEmpty());
    }

    void eachPageButtonShowsExactlyItsPage_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("page");
        QTest::newRow("Main Menu") << "SpeedButton972"
                                   << "Main Menu"
                                   << "Mainmenumemo";
        QTest::newRow("Tournaments") << "SpeedButton973"
                                     << "Tournaments"
                                     << "Tournamentmemo";
        QTest::newRow("Fighter Tables") << "SpeedButton975"
                                        << "Fighter Tables"
                                        << "fightertablememo";
        QTest::newRow("Fights") << "SpeedButton976"
                                << "Fights"
                                << "Fightsmemo";
        QTest::newRow("Fighter Strategies") << "SpeedButton977"
                                            << "Fighter Strategies"
                                            << "Strategymemo";
        QTest::newRow("Statistics") << "SpeedButton978"
                                    << "Statistics"
                                    << "Statisticsmemo";
    }

    void eachPageButtonShowsExactlyItsPage() {
        QFETCH(QString, button);
        QFETCH(QString, page);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        QTEST(testing::caption(HelpCredits, button), "caption");
        // From another page than the one wanted, so the switch is seen.
        testing::click(HelpCredits, page == QLatin1String("Fightsmemo")
                                        ? QStringLiteral("SpeedButton972")
                                        : QStringLiteral("SpeedButton976"));
        testing::click(HelpCredits, button);
        QCOMPARE(visiblePages(), QStringList{page});
    }

    void eachPageStartsWithItsHeading_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("heading");
        QTest::newRow("main menu") << "Mainmenumemo"
                                   << "THE MAIN SCREEN";
        QTest::newRow("tournaments") << "Tournamentmemo"
                                     << "TOURNAMENT MODE";
        QTest::newRow("fighter tables") << "fightertablememo"
                                        << "FIGHTER TABLES";
        QTest::newRow("fights") << "Fightsmemo"
                                << "THE FIGHTS";
        QTest::newRow("strategies") << "Strategymemo"
                                    << "FIGHTER STRATEGIES";
        QTest::newRow("statistics") << "Statisticsmemo"
                                    << "FIGHT AND FIGHTER STATISTICS";
    }

    void eachPageStartsWithItsHeading() {
        QFETCH(QString, page);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        auto* memo = testing::component<platform::Memo>(HelpCredits, page);
        QVERIFY(memo != nullptr);
        QTEST(memo->lines().value(0), "heading");
        QVERIFY(memo->isReadOnly());
        QVERIFY(memo->lines().size() > 10);
    }
};

QTEST_MAIN(HelpTest)
#include "tst_help.moc"
