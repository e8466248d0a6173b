#include "support/bout.h"
#include "support/gamefixture.h"

#include "fight/Fightset.h"
#include "fight/Scores.h"
#include "fight/Speedbar.h"
#include "fight/roundcardunit.h"
#include "platform/dataviews.h"
#include "platform/form.h"
#include "platform/messagebox.h"
#include "platform/random.h"
#include "shell/Main.h"
#include "shell/champsunit.h"
#include "tournament/tournament32unit.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <memory>

namespace {

// How many pixels of a form's look differ from an earlier one.
int changedPixels(const QImage& before, const QImage& now) {
    if (before.size() != now.size())
        return before.width() * before.height();
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != now.pixel(x, y))
                ++changed;
    return changed;
}

QImage look(QWidget* form) {
    return form->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

using testing::mouseClick;

// The set-up's "Start Fight" pressed with the mouse; `whileUp` runs as soon
// as the card is up, which the mouse then closes with "Go to Fight".
void startFightByMouse(const std::function<void()>& whileUp = {}) {
    testing::whenIdle([whileUp] {
        QVERIFY(Roundcard->isModal());
        if (whileUp)
            whileUp();
        mouseClick(Roundcard, QStringLiteral("BitBtn1"));
    });
    mouseClick(FightSetup, QStringLiteral("SpeedButton971"));
}

// What a reader's press on a button met: whether the button reported itself
// unavailable, whether it offered a press, and how often its handler ran.
struct ReaderPress {
    bool unavailable = false;
    bool offered = true;
    int clicks = -1;
};

// Presses a named button as assistive technology does. Its handler is swapped
// for a count, so that a press that gets through shows without its effects.
ReaderPress pressByReader(QObject* form, const QString& name) {
    auto* button = testing::component<QAbstractButton>(form, name);
    if (button == nullptr)
        return {};
    auto clicks = std::make_shared<int>(0);
    const auto count = [clicks] { ++*clicks; };
    if (auto* flat = qobject_cast<platform::SpeedButton97*>(button))
        flat->onClick = count;
    else if (auto* radio = qobject_cast<platform::RadioButton*>(button))
        radio->onClick = count;
    else if (auto* push = qobject_cast<platform::Button*>(button))
        push->onClick = count;
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(button);
    ReaderPress press;
    press.unavailable = reader->state().disabled;
    press.offered = reader->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction());
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Qt's own press is an animated click, which lands after a delay.
    QTest::qWait(250);
    press.clicks = *clicks;
    return press;
}

} // namespace

class ModalFormsTest : public QObject {
    Q_OBJECT
private slots:
    void theMainScreenLooksTheSameWhileTheFighterTablesAreUp() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        MainScreen->show();
        testing::click(MainScreen, QStringLiteral("SpeedButton977")); // Middle
        const QImage before = look(MainScreen);
        QImage held;
        testing::whenIdle([&held] {
            held = look(MainScreen);
            testing::click(champs, QStringLiteral("SpeedButton971")); // Close Records
        });
        testing::click(MainScreen, QStringLiteral("SpeedButton9715")); // View Fighter Tables
        QCOMPARE(changedPixels(before, held), 0);
    }

    void theMainScreenAndTheSetUpLookTheSameWhileTheCardIsUp() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        MainScreen->show();
        testing::click(MainScreen, QStringLiteral("SpeedButton977"));
        MainScreen->fightergrid->selectRow(0);
        testing::click(MainScreen, QStringLiteral("SpeedButton971"));
        MainScreen->fightergrid->selectRow(1);
        testing::click(MainScreen, QStringLiteral("SpeedButton9714"));
        testing::click(MainScreen, QStringLiteral("SpeedButton9716"));
        const QImage mainBefore = look(MainScreen);
        const QImage setUpBefore = look(FightSetup);
        QImage mainHeld;
        QImage setUpHeld;
        startFightByMouse([&] {
            mainHeld = look(MainScreen);
            setUpHeld = look(FightSetup);
        });
        QVERIFY(Mainbar->isVisible());
        QCOMPARE(changedPixels(mainBefore, mainHeld), 0);
        QCOMPARE(changedPixels(setUpBefore, setUpHeld), 0);
    }

    void theFightScreenLooksTheSameWhileTheResultIsUp() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        MainScreen->show();
        testing::click(MainScreen, QStringLiteral("SpeedButton977"));
        platform::setRandSeed(31);
        QVERIFY(testing::setUpBout(0, 1));
        // The fight screen as it stands when the bout ends: the last caption
        // it changes before the result comes up is the commentary's or the
        // "Fight Over" notice.
        QImage before;
        const auto keep = [&before] { before = look(Mainbar); };
        const QMetaObject::Connection said =
            QObject::connect(Mainbar->Comment, &platform::Label::captionChanged, keep);
        const QMetaObject::Connection over =
            QObject::connect(Mainbar->FightOverLB, &platform::Label::captionChanged, keep);
        QImage held;
        const testing::BoutOutcome bout = testing::playBout([&held] {
            held = look(Mainbar);
            testing::finishResult();
        });
        QObject::disconnect(said);
        QObject::disconnect(over);
        QVERIFY(bout.resultShown);
        QCOMPARE(changedPixels(before, held), 0);
    }

    void theFormsBehindAModalFormTakeNoInputUntilItCloses() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        MainScreen->show();
        QString weightWhileHeld;
        int rowWhileHeld = -1;
        testing::click(MainScreen, QStringLiteral("SpeedButton977"));
        MainScreen->fightergrid->selectRow(0);
        testing::whenIdle([&] {
            mouseClick(MainScreen, QStringLiteral("SpeedButton975")); // Heavy
            MainScreen->fightergrid->setFocus();
            QTest::keyClick(MainScreen->fightergrid, Qt::Key_Down);
            weightWhileHeld = testing::caption(MainScreen, QStringLiteral("WeightLB"));
            rowWhileHeld = MainScreen->fightergrid->currentIndex().row();
            mouseClick(champs, QStringLiteral("SpeedButton971")); // Close Records
        });
        mouseClick(MainScreen, QStringLiteral("SpeedButton9715")); // View Fighter Tables
        QVERIFY(!champs->isVisible());
        QCOMPARE(weightWhileHeld, QStringLiteral("Middleweight"));
        QCOMPARE(rowWhileHeld, 0);
        // Closed, the fighter tables give the main screen its input back.
        mouseClick(MainScreen, QStringLiteral("SpeedButton975"));
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("WeightLB")),
                 QStringLiteral("Heavyweight"));
    }

    // Each form of a tournament bout takes the player's clicks and keys while
    // it is the form in use, and refuses them while a modal form it is behind
    // is up: the main screen behind the tournament screen, the set-up and the
    // tournament screen behind the card, the fight screen and the tournament
    // screen behind the result form.
    void theFormsOfATournamentBoutTakeInputInTurn() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        MainScreen->show();
        mouseClick(MainScreen, QStringLiteral("SpeedButton977")); // Middle
        MainScreen->fightergrid->selectRow(0);
        bool resultShown = false;
        bool mainHeld = false;
        // A click on a division and a key in the list, which the main screen
        // refuses while the tournament screen is up.
        const auto mainScreenRefusesInput = [] {
            const int row = MainScreen->fightergrid->currentIndex().row();
            mouseClick(MainScreen, QStringLiteral("SpeedButton975")); // Heavy
            QTest::keyClick(MainScreen->fightergrid, Qt::Key_Down);
            QCOMPARE(testing::caption(MainScreen, QStringLiteral("WeightLB")),
                     QStringLiteral("Middleweight"));
            QCOMPARE(MainScreen->fightergrid->currentIndex().row(), row);
        };
        // Whether a click checks a bout of the bracket.
        const auto clickBout = [](int bout) {
            QAbstractButton* selector = Tournament32->boutButtons[static_cast<size_t>(bout - 1)];
            QTest::mouseClick(selector, Qt::LeftButton);
            return selector->isEnabled() && selector->isChecked();
        };
        const auto tournamentScreenRefusesInput = [&clickBout] {
            QVERIFY(Tournament32->boutButtons[1]->isEnabledTo(Tournament32));
            QVERIFY(!clickBout(2));
        };
        // The pointer moved over the round's time bar names the time elapsed
        // in its hint. The move is sent as the window system's would be: the
        // test library's move without a button only places the cursor.
        const auto fightScreenTakesInput = [] {
            platform::ProgressBar* bar = Mainbar->TimeBar;
            bar->setHint(QString());
            const QPoint centre = bar->rect().center();
            QMouseEvent move(QEvent::MouseMove, centre, bar->mapToGlobal(centre), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(bar, &move);
            return !bar->hint().isEmpty();
        };
        const auto playTheBout = [&] {
            mainScreenRefusesInput();
            platform::setRandSeed(1998);
            mouseClick(Tournament32, QStringLiteral("SpeedButton977")); // draw Middle
            QVERIFY(clickBout(1));
            mouseClick(Tournament32, QStringLiteral("SpeedButton972")); // Go to Fight
            QVERIFY(FightSetup->isVisible());
            startFightByMouse([&] {
                QVERIFY(FightSetup->Round12RB->isEnabledTo(FightSetup));
                mouseClick(FightSetup, QStringLiteral("Round12RB"));
                QVERIFY(!FightSetup->Round12RB->isChecked());
                tournamentScreenRefusesInput();
                mainScreenRefusesInput();
            });
            QVERIFY(Mainbar->isVisible());
            mainHeld = platform::isHeldBehindModal(MainScreen);
            const testing::ResultAnswerer answerer([&] {
                resultShown = true;
                [&] {
                    QVERIFY(!fightScreenTakesInput());
                    tournamentScreenRefusesInput();
                    mainScreenRefusesInput();
                }();
                mouseClick(FinalBell, QStringLiteral("SpeedButton2"));
                mouseClick(FinalBell, QStringLiteral("OKBtn"));
            });
            mouseClick(Mainbar, QStringLiteral("SpeedButton971")); // Start Fight
            QVERIFY(fightScreenTakesInput());
            for (int round = 2; !resultShown && Mainbar->SpeedButton972->isEnabled() && round <= 20;
                 ++round)
                mouseClick(Mainbar, QStringLiteral("SpeedButton972")); // Start New Round
            QVERIFY(resultShown);
            QVERIFY(!FinalBell->isVisible());
            // The tournament screen is the form in use again.
            QVERIFY(clickBout(2));
            mainScreenRefusesInput();
        };
        testing::whenIdle([&] {
            playTheBout();
            mouseClick(Tournament32, QStringLiteral("SpeedButton971")); // Exit Tournaments
            // Closed here when the click was refused, so that the test goes on.
            if (Tournament32->isVisible()) {
                Tournament32->close();
                QFAIL("the tournament screen refused its own Exit Tournaments");
            }
        });
        mouseClick(MainScreen, QStringLiteral("SpeedButton973")); // Tournament Mode
        QVERIFY(!Tournament32->isVisible());
        QVERIFY(mainHeld);
        QVERIFY(resultShown);
        QVERIFY(!platform::isHeldBehindModal(MainScreen));
        mouseClick(MainScreen, QStringLiteral("SpeedButton975")); // Heavy
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("WeightLB")),
                 QStringLiteral("Heavyweight"));
        MainScreen->fightergrid->selectRow(0);
        QTest::keyClick(MainScreen->fightergrid, Qt::Key_Down);
        QCOMPARE(MainScreen->fightergrid->currentIndex().row(), 1);
    }

    void aReaderPressesNoButtonOfTheMainScreenBehindTheFighterTables_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Red") << QStringLiteral("SpeedButton971");
        QTest::newRow("Blue") << QStringLiteral("SpeedButton9714");
        QTest::newRow("Clear Fighters") << QStringLiteral("SpeedButton972");
        QTest::newRow("Go to Fight") << QStringLiteral("SpeedButton9716");
        QTest::newRow("Clear Fighter Records") << QStringLiteral("SpeedButton9713");
        QTest::newRow("Heavy") << QStringLiteral("SpeedButton975");
    }
    void aReaderPressesNoButtonOfTheMainScreenBehindTheFighterTables() {
        QFETCH(QString, button);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        MainScreen->show();
        testing::click(MainScreen, QStringLiteral("SpeedButton977")); // Middle
        ReaderPress held;
        testing::whenIdle([&] {
            held = pressByReader(MainScreen, button);
            mouseClick(champs, QStringLiteral("SpeedButton971")); // Close Records
        });
        mouseClick(MainScreen, QStringLiteral("SpeedButton9715")); // View Fighter Tables
        QVERIFY(held.unavailable);
        QVERIFY(!held.offered);
        QCOMPARE(held.clicks, 0);
        // Closed, the fighter tables give the reader its presses back.
        const ReaderPress after = pressByReader(MainScreen, button);
        QVERIFY(!after.unavailable);
        QVERIFY(after.offered);
        QCOMPARE(after.clicks, 1);
    }

    void aReaderPressesNoButtonOfTheTournamentScreenBehindTheResult_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Clear Tournament") << QStringLiteral("SpeedButton973");
        QTest::newRow("a new draw") << QStringLiteral("SpeedButton975");
        QTest::newRow("Resume Tournament") << QStringLiteral("SpeedButton9713");
        QTest::newRow("Go to Fight") << QStringLiteral("SpeedButton972");
        QTest::newRow("a bout") << QStringLiteral("RadioButton2");
    }
    void aReaderPressesNoButtonOfTheTournamentScreenBehindTheResult() {
        QFETCH(QString, button);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        MainScreen->show();
        ReaderPress held;
        ReaderPress after;
        bool resultShown = false;
        testing::whenIdle([&] {
            platform::setRandSeed(1998);
            mouseClick(Tournament32, QStringLiteral("SpeedButton977")); // draw Middle
            Tournament32->boutButtons[0]->click();
            mouseClick(Tournament32, QStringLiteral("SpeedButton972")); // Go to Fight
            startFightByMouse();
            resultShown = testing::playBout([&] {
                              held = pressByReader(Tournament32, button);
                              mouseClick(FinalBell, QStringLiteral("SpeedButton2"));
                              mouseClick(FinalBell, QStringLiteral("OKBtn"));
                          }).resultShown;
            after = pressByReader(Tournament32, button);
            mouseClick(Tournament32, QStringLiteral("SpeedButton971")); // Close
        });
        mouseClick(MainScreen, QStringLiteral("SpeedButton973")); // Tournament Mode
        QVERIFY(resultShown);
        QVERIFY(held.unavailable);
        QVERIFY(!held.offered);
        QCOMPARE(held.clicks, 0);
        QVERIFY(!after.unavailable);
        QVERIFY(after.offered);
        QCOMPARE(after.clicks, 1);
    }

    // A message box holds the forms behind it as a modal form does: a
    // reader's press plays no round, clears no bracket and erases no record.
    void aReaderPressesNoButtonOfAFormBehindAMessageBox_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("button");
        QTest::newRow("Start New Round") << "Mainbar"
                                         << "SpeedButton972";
        QTest::newRow("Clear Tournament") << "Tournament32"
                                          << "SpeedButton973";
        QTest::newRow("Clear Fighter Records") << "MainScreen"
                                               << "SpeedButton9713";
        QTest::newRow("Reset Kestrawyn 98 Records") << "ResetRecords"
                                                    << "SpeedButton971";
    }
    void aReaderPressesNoButtonOfAFormBehindAMessageBox() {
        QFETCH(QString, form);
        QFETCH(QString, button);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        MainScreen->show();
        QWidget* behind = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == form)
                behind = window;
        QVERIFY(behind != nullptr);
        behind->show();
        testing::component<QAbstractButton>(behind, button)->setEnabled(true);
        // A real box rather than the fixture's record of it.
        platform::setMessageScript({});
        ReaderPress held;
        bool boxUp = false;
        testing::whenIdle([&] {
            boxUp = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
            held = pressByReader(behind, button);
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(window);
                    box != nullptr && box->isVisible())
                    box->accept();
        });
        platform::showInformation(QStringLiteral(
            "A bout is still being fought. New fighters can go into the corners when it is over."));
        QVERIFY(boxUp);
        QVERIFY(held.unavailable);
        QVERIFY(!held.offered);
        QCOMPARE(held.clicks, 0);
        // The box closed, the reader's presses act again.
        QCOMPARE(pressByReader(behind, button).clicks, 1);
        behind->hide();
    }

    void aReaderChoosesNoFighterInTheGridBehindTheFighterTables() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        MainScreen->show();
        testing::click(MainScreen, QStringLiteral("SpeedButton977")); // Middle
        platform::DBGrid* grid = MainScreen->fightergrid;
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(grid);
        QCOMPARE(reader->role(), QAccessible::Table);
        QVERIFY(reader->tableInterface()->rowCount() > 3);
        QCOMPARE(reader->tableInterface()->cellAt(3, 0)->text(QAccessible::Name),
                 grid->cellText(3, 0));
        const QString shown = testing::caption(MainScreen, QStringLiteral("FighterNameDBText"));
        bool unavailable = false;
        bool chosen = true;
        QString shownHeld;
        testing::whenIdle([&] {
            unavailable = reader->state().disabled &&
                          reader->tableInterface()->cellAt(3, 0)->state().disabled;
            chosen = reader->tableInterface()->selectRow(3);
            chosen = chosen || grid->selectionModel()->isRowSelected(3, QModelIndex());
            shownHeld = testing::caption(MainScreen, QStringLiteral("FighterNameDBText"));
            mouseClick(champs, QStringLiteral("SpeedButton971")); // Close Records
        });
        mouseClick(MainScreen, QStringLiteral("SpeedButton9715")); // View Fighter Tables
        QVERIFY(unavailable);
        QVERIFY(!chosen);
        QCOMPARE(shownHeld, shown);
        // Closed, the fighter tables let a reader choose a row as a click does.
        QVERIFY(reader->tableInterface()->selectRow(3));
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("FighterNameDBText")),
                 grid->cellText(3, 0));
    }
};

QTEST_MAIN(ModalFormsTest)
#include "tst_modalforms.moc"
