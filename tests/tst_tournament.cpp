#include "support/gamefixture.h"
#include "support/otherprogram.h"

#include "platform/dataviews.h"
#include "shell/Main.h"
#include "shell/champsunit.h"
#include "tournament/bouttable.h"
#include "tournament/tournament32unit.h"

#include <QAccessible>
#include <QFontMetrics>

namespace {

const QStringList divisionNames{"Heavyweight", "Light-Heavyweight", "Middleweight", "Welterweight",
                                "Lightweight", "Featherweight",     "Bantamweight", "Flyweight"};

// Fills every slot of a division's row with "<prefix> <slot>".
void storeBracket(testing::GameFixture& game, const QString& division, const QString& prefix) {
    QStringList assignments;
    for (int slot = 1; slot <= 31; ++slot)
        assignments << QStringLiteral("\"%1\" = '%2 %1'").arg(slot).arg(prefix);
    game.sql(QStringLiteral("UPDATE sixteentourn SET %1 WHERE Weight = ?")
                 .arg(assignments.join(QStringLiteral(", "))),
             {division});
}

// The texts the screen shows in slots 1 to 31.
QStringList shownBracket() {
    QStringList shown;
    for (int slot = 1; slot <= 31; ++slot)
        shown << testing::caption(Tournament32, QStringLiteral("DBText%1").arg(slot));
    return shown;
}

QStringList storedBracket(testing::GameFixture& game, const QString& division) {
    QStringList stored;
    for (int slot = 1; slot <= 31; ++slot)
        stored << game.scalar(QStringLiteral("SELECT \"%1\" FROM sixteentourn WHERE Weight = ?")
                                  .arg(slot),
                              {division})
                      .toString();
    return stored;
}

QStringList expectedBracket(const QString& prefix) {
    QStringList expected;
    for (int slot = 1; slot <= 31; ++slot)
        expected << QStringLiteral("%1 %2").arg(prefix).arg(slot);
    return expected;
}

int checkedBout() {
    for (int bout = 1; bout <= 15; ++bout)
        if (testing::component<platform::RadioButton>(Tournament32,
                                                      QStringLiteral("RadioButton%1").arg(bout))
                ->isChecked())
            return bout;
    return 0;
}

void checkBout(int bout) {
    testing::component<platform::RadioButton>(Tournament32,
                                              QStringLiteral("RadioButton%1").arg(bout))
        ->click();
}

} // namespace

class TournamentTest : public QObject {
    Q_OBJECT
private slots:
    void atStartNoBoutIsCheckedAndRandomIsTheCriterion() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        QCOMPARE(checkedBout(), 0);
        QCOMPARE(Tournament32->OrderBy->itemIndex(), 8);
        QCOMPARE(Tournament32->OrderBy->items().at(8), QStringLiteral("Random"));
        QCOMPARE(testing::caption(Tournament32, QStringLiteral("Label3")), QString());
        QCOMPARE(testing::caption(Tournament32, QStringLiteral("Label5")), QString());
        QVERIFY(Tournament32->Image1->hasPicture());
        QVERIFY(game.messages().messages().isEmpty());
    }

    void checkingABoutUnchecksTheOthers() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        checkBout(3);
        checkBout(15);
        QCOMPARE(checkedBout(), 15);
        checkBout(9);
        QCOMPARE(checkedBout(), 9);
        int checked = 0;
        for (platform::RadioButton* bout : Tournament32->boutButtons)
            checked += bout->isChecked() ? 1 : 0;
        QCOMPARE(checked, 1);
    }

    void resumeShowsTheDivisionsStoredBracket_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("division");
        QTest::newRow("Heavy") << "SpeedButton9713"
                               << "Heavyweight";
        QTest::newRow("Light-Heavy") << "SpeedButton9714"
                                     << "Light-Heavyweight";
        QTest::newRow("Middle") << "SpeedButton9716"
                                << "Middleweight";
        QTest::newRow("Welter") << "SpeedButton9715"
                                << "Welterweight";
        QTest::newRow("Light") << "SpeedButton9717"
                               << "Lightweight";
        QTest::newRow("Feather") << "SpeedButton9718"
                                 << "Featherweight";
        QTest::newRow("Bantam") << "SpeedButton9720"
                                << "Bantamweight";
        QTest::newRow("Fly") << "SpeedButton9719"
                             << "Flyweight";
    }

    void resumeShowsTheDivisionsStoredBracket() {
        QFETCH(QString, button);
        QFETCH(QString, division);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        for (int i = 0; i < divisionNames.size(); ++i)
            storeBracket(game, divisionNames[i], QStringLiteral("D%1").arg(i));
        game.start();
        Tournament32->Label3->setCaption(QStringLiteral("Red Name"));
        Tournament32->Label5->setCaption(QStringLiteral("Blue Name"));
        checkBout(7);

        testing::click(Tournament32, button);

        const QString prefix = QStringLiteral("D%1").arg(divisionNames.indexOf(division));
        QCOMPARE(shownBracket(), expectedBracket(prefix));
        QCOMPARE(storedBracket(game, division), expectedBracket(prefix));
        QCOMPARE(testing::caption(Tournament32, QStringLiteral("Label3")),
                 QStringLiteral("Red Name"));
        QCOMPARE(testing::caption(Tournament32, QStringLiteral("Label5")),
                 QStringLiteral("Blue Name"));
        QCOMPARE(checkedBout(), 7);
    }

    // Another program holds the file locked while Heavy is resumed: the
    // screen keeps the middleweights' bracket it shows, and reads the
    // heavyweights' once the lock is gone.
    void aResumeRefusedByALockKeepsTheBracketShown() {
        const testing::BriefLockWait briefWait;
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        for (int i = 0; i < divisionNames.size(); ++i)
            storeBracket(game, divisionNames[i], QStringLiteral("D%1").arg(i));
        game.start();
        testing::click(Tournament32, QStringLiteral("SpeedButton9716")); // Middle
        {
            testing::OtherProgram other(game.path(QStringLiteral("k98.db")));
            QVERIFY(other.holdExclusiveLock());
            testing::click(Tournament32, QStringLiteral("SpeedButton9713")); // Heavy
            QCOMPARE(game.messages().messages().size(), 1);
            QVERIFY2(game.messages().texts().front().contains(QStringLiteral("database is locked")),
                     qPrintable(game.messages().texts().front()));
            QCOMPARE(shownBracket(), expectedBracket(QStringLiteral("D2")));
            other.release();
        }
        testing::click(Tournament32, QStringLiteral("SpeedButton9713")); // Heavy
        QCOMPARE(shownBracket(), expectedBracket(QStringLiteral("D0")));
        QCOMPARE(game.messages().messages().size(), 1);
    }

    void clearBeforeAnyDrawOrResumeClearsTheFirstRow() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        storeBracket(game, QStringLiteral("Heavyweight"), QStringLiteral("H"));
        storeBracket(game, QStringLiteral("Middleweight"), QStringLiteral("M"));
        game.start();
        QCOMPARE(shownBracket(), expectedBracket(QStringLiteral("H")));

        testing::click(Tournament32, QStringLiteral("SpeedButton973"));

        QStringList cleared(30, QString());
        cleared << QStringLiteral("H 31");
        QCOMPARE(storedBracket(game, QStringLiteral("Heavyweight")), cleared);
        QCOMPARE(shownBracket(), cleared);
        QCOMPARE(storedBracket(game, QStringLiteral("Middleweight")),
                 expectedBracket(QStringLiteral("M")));
        QVERIFY(game.messages().messages().isEmpty());
    }

    void clearEmptiesSlotsOneToThirtyOfTheShownRowAndKeepsTheChampion() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        storeBracket(game, QStringLiteral("Heavyweight"), QStringLiteral("H"));
        storeBracket(game, QStringLiteral("Featherweight"), QStringLiteral("F"));
        game.start();
        testing::click(Tournament32, QStringLiteral("SpeedButton9718"));

        testing::click(Tournament32, QStringLiteral("SpeedButton973"));

        QStringList cleared(30, QString());
        cleared << QStringLiteral("F 31");
        QCOMPARE(shownBracket(), cleared);
        QCOMPARE(storedBracket(game, QStringLiteral("Featherweight")), cleared);
        QCOMPARE(storedBracket(game, QStringLiteral("Heavyweight")),
                 expectedBracket(QStringLiteral("H")));
    }

    void exitAndReopenKeepsTheRowTheCheckedBoutAndTheNames() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        storeBracket(game, QStringLiteral("Lightweight"), QStringLiteral("L"));
        game.start();
        bool shownModally = false;
        testing::whenIdle([&] {
            shownModally = Tournament32->isModal() && Tournament32->isVisible();
            testing::click(Tournament32, QStringLiteral("SpeedButton9717"));
            checkBout(12);
            Tournament32->Label3->setCaption(QStringLiteral("Eli Zabrowski"));
            Tournament32->Label5->setCaption(QStringLiteral("Bruno Castell"));
            testing::click(Tournament32, QStringLiteral("SpeedButton971"));
        });
        testing::click(MainScreen, QStringLiteral("SpeedButton973"));
        QVERIFY(shownModally);
        QVERIFY(!Tournament32->isVisible());

        QStringList shownAgain;
        int boutAgain = 0;
        QString redAgain;
        QString blueAgain;
        testing::whenIdle([&] {
            shownAgain = shownBracket();
            boutAgain = checkedBout();
            redAgain = testing::caption(Tournament32, QStringLiteral("Label3"));
            blueAgain = testing::caption(Tournament32, QStringLiteral("Label5"));
            testing::click(Tournament32, QStringLiteral("SpeedButton971"));
        });
        testing::click(MainScreen, QStringLiteral("SpeedButton973"));

        QCOMPARE(shownAgain, expectedBracket(QStringLiteral("L")));
        QCOMPARE(boutAgain, 12);
        QCOMPARE(redAgain, QStringLiteral("Eli Zabrowski"));
        QCOMPARE(blueAgain, QStringLiteral("Bruno Castell"));
    }

    void viewFighterTablesShowsThemOverTheScreen() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        bool tablesModal = false;
        testing::whenIdle([&] {
            testing::whenIdle([&] {
                tablesModal = champs->isModal() && Tournament32->isVisible();
                champs->close();
            });
            testing::click(Tournament32, QStringLiteral("SpeedButton974"));
            testing::click(Tournament32, QStringLiteral("SpeedButton971"));
        });
        testing::click(MainScreen, QStringLiteral("SpeedButton973"));
        QVERIFY(tablesModal);
    }

    void aTwentyNineCharacterNameIsShownWhole() {
        const QString longName = QStringLiteral("Fabian Nightingale-Montgomery");
        QCOMPARE(longName.size(), 29);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.sql(QStringLiteral("UPDATE sixteentourn SET \"1\" = ?, \"10\" = ?, \"31\" = ? "
                                "WHERE Weight = 'Welterweight'"),
                 {longName, longName, longName});
        game.start();
        testing::click(Tournament32, QStringLiteral("SpeedButton9715"));

        for (const QString slot : {"DBText1", "DBText10", "DBText31"}) {
            auto* label = testing::component<platform::DBText>(Tournament32, slot);
            QCOMPARE(label->caption(), longName);
            const QRect needed = label->fontMetrics().boundingRect(
                label->contentsRect(), Qt::TextWordWrap | label->alignment(), longName);
            QVERIFY2(label->contentsRect().contains(needed),
                     qPrintable(slot + QStringLiteral(" cuts the name")));
        }
    }

    void everyBoutsBarJoinsItsTwoSlots() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        const auto middle = [](int slot) {
            const QRect place = testing::component<platform::DBText>(
                                    Tournament32, QStringLiteral("DBText%1").arg(slot))
                                    ->geometry();
            return place.top() + place.height() / 2;
        };
        for (int bout = 1; bout <= 15; ++bout) {
            const tournament::Bout& pair = tournament::boutTable[static_cast<size_t>(bout - 1)];
            const int upper = std::min(middle(pair.redSlot), middle(pair.blueSlot));
            const int lower = std::max(middle(pair.redSlot), middle(pair.blueSlot));
            const QRect bar =
                testing::component<QWidget>(Tournament32, QStringLiteral("Rule%1c").arg(bout))
                    ->geometry();
            QVERIFY2(bar.top() <= upper && bar.bottom() >= lower,
                     qPrintable(QStringLiteral("bout %1 is not joined").arg(bout)));
        }
    }

    // A reader hears each bout by the two names it pairs in the bracket
    // shown; a place still open says what will fill it.
    void aReaderNamesEveryBoutByItsPairing_data() {
        QTest::addColumn<int>("bout");
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<QString>("cleared");
        QTest::newRow("first round") << 1 << "Bout 1: M 1 v M 9"
                                     << "Bout 1: no fighter v no fighter";
        QTest::newRow("higher slot in the red corner") << 4 << "Bout 4: M 11 v M 3"
                                                       << "Bout 4: no fighter v no fighter";
        QTest::newRow("quarter-final") << 9 << "Bout 9: M 17 v M 18"
                                       << "Bout 9: winner of bout 1 v winner of bout 2";
        QTest::newRow("final") << 15 << "Bout 15: M 29 v M 30"
                               << "Bout 15: winner of bout 13 v winner of bout 14";
    }
    void aReaderNamesEveryBoutByItsPairing() {
        QFETCH(int, bout);
        QFETCH(QString, drawn);
        QFETCH(QString, cleared);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        storeBracket(game, QStringLiteral("Middleweight"), QStringLiteral("M"));
        game.start();
        auto* selector = testing::component<platform::RadioButton>(
            Tournament32, QStringLiteral("RadioButton%1").arg(bout));
        const auto heard = [selector] {
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(selector);
            return reader == nullptr ? QString() : reader->text(QAccessible::Name);
        };
        testing::click(Tournament32, QStringLiteral("SpeedButton9716"));
        QCOMPARE(heard(), drawn);
        testing::click(Tournament32, QStringLiteral("SpeedButton973"));
        QCOMPARE(heard(), cleared);
    }

    void resumingADivisionWithoutARowShowsAnEmptyBracket() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        storeBracket(game, QStringLiteral("Middleweight"), QStringLiteral("M"));
        game.sql(QStringLiteral("DELETE FROM sixteentourn WHERE Weight = 'Bantamweight'"));
        game.start();
        testing::click(Tournament32, QStringLiteral("SpeedButton9716"));

        testing::click(Tournament32, QStringLiteral("SpeedButton9720"));
        QCOMPARE(shownBracket(), QStringList(31, QString()));

        // Clearing it writes nothing: no row is made without its division.
        testing::click(Tournament32, QStringLiteral("SpeedButton973"));
        QCOMPARE(game.scalar(QStringLiteral("SELECT COUNT(*) FROM sixteentourn")).toInt(), 7);
        QCOMPARE(storedBracket(game, QStringLiteral("Middleweight")),
                 expectedBracket(QStringLiteral("M")));
        QVERIFY(game.messages().messages().isEmpty());
    }
};

QTEST_MAIN(TournamentTest)
#include "tst_tournament.moc"
