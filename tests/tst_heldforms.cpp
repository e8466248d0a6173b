/*
 * Checks how forms behave while a modal form holds them, and how the window system's close request
 * is handled. A form held behind a modal one refuses the close, and so does a form without a close
 * box. A press under way ends when a modal form comes up, and a held form ignores clicks even when
 * activated. A form shown or raised from within the modal loop takes input, and a held form keeps
 * its keyboard focus. Some tests use the game's forms through the fixture, while others build two
 * bare toolkit forms in TwoForms. Work meant to run inside a modal loop is queued with
 * testing::whenIdle before the call that opens that loop; nested calls reach a modal opened from
 * within another.
 */
#include "support/bout.h"
#include "support/gamefixture.h"

#include "fight/Fightset.h"
#include "fight/Scores.h"
#include "fight/Speedbar.h"
#include "fight/roundcardunit.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/random.h"
#include "shell/Main.h"
#include "shell/champsunit.h"
#include "tournament/tournament32unit.h"

#include <QCloseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

namespace {

// The window system's close request (a close box, Alt+F4, a taskbar close),
// delivered to the form's window as the window system delivers it.
void askTheWindowSystemToClose(QWidget* form) {
    // A close event needs a native window, so the form must already have been shown for
    // windowHandle() to be non-null.
    QVERIFY(form->windowHandle() != nullptr);
    QCloseEvent request;
    // Marked spontaneous so the form handles it as a window-system request rather than a close()
    // call; QSpontaneKeyEvent is Qt Test's helper for setting that flag.
    QSpontaneKeyEvent::setSpontaneous(&request);
    // Sent to the QWindow, not the widget, which is where the platform delivers it.
    QCoreApplication::sendEvent(form->windowHandle(), &request);
}

using testing::mouseClick;

// Two forms of the toolkit: one with a flat button and a long memo, and a
// modal one to come up over it.
struct TwoForms {
    platform::Form behind{QStringLiteral("Behind")};
    platform::Form modal{QStringLiteral("Modal")};
    // Children of behind, created in the constructor; the tests press, click and scroll them
    // directly.
    platform::SpeedButton97* button = nullptr;
    platform::Memo* memo = nullptr;
    // Counts the button's onClick calls; a click swallowed while the form is held leaves it
    // unchanged.
    int clicks = 0;

    TwoForms() {
        behind.setClientSize(300, 300);
        button = platform::make<platform::SpeedButton97>(
            &behind, QStringLiteral("Button"), QRect(10, 10, 120, 24), QStringLiteral("Press"));
        button->onClick = [this] { ++clicks; };
        memo = platform::make<platform::Memo>(&behind, QStringLiteral("Memo"),
                                              QRect(10, 50, 200, 150));
        QStringList lines;
        // 300 lines in a 150-pixel-high memo overflow it, so the vertical scroll bar has room to
        // move.
        for (int line = 1; line <= 300; ++line)
            lines << QStringLiteral("line %1").arg(line);
        memo->setLines(lines);
        modal.setClientSize(120, 80);
        behind.show();
        // The form must be on screen before any test presses into it or asks for its native
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(&behind));
    }
};

} // namespace

class HeldFormsTest : public QObject {
    Q_OBJECT
private slots:
    void theWindowSystemsCloseLeavesAFormBehindTheFighterTablesOnScreen() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        MainScreen->show();
        bool tournamentKept = false;
        bool mainKept = false;
        // Queued before the clicks that open each modal form. The outer callback runs once
        // Tournament Mode has brought up Tournament32. The inner one runs once View Fighter Tables
        // has brought up the records form over it.
        testing::whenIdle([&] {
            testing::whenIdle([&] {
                // Both requests arrive while each target sits behind a modal form, so both must be
                // refused.
                askTheWindowSystemToClose(Tournament32);
                askTheWindowSystemToClose(MainScreen);
                tournamentKept = Tournament32->isVisible();
                mainKept = MainScreen->isVisible();
                mouseClick(champs, QStringLiteral("SpeedButton971")); // Close Records
            });
            mouseClick(Tournament32, QStringLiteral("SpeedButton974")); // View Fighter Tables
            // Runs only after the records form has closed and its opening click has returned.
            QVERIFY(!champs->isVisible());
            mouseClick(Tournament32, QStringLiteral("SpeedButton971")); // Exit Tournaments
        });
        mouseClick(MainScreen, QStringLiteral("SpeedButton973")); // Tournament Mode

        QVERIFY(tournamentKept);
        QVERIFY(mainKept);
        QVERIFY(!Tournament32->isVisible());
        // Once every modal form has closed, the main screen is no longer held; the click below
        // confirms it by switching the weight to Heavyweight.
        QVERIFY(!platform::isHeldBehindModal(MainScreen));
        // The main screen takes clicks again.
        mouseClick(MainScreen, QStringLiteral("SpeedButton975"));
        QCOMPARE(testing::caption(MainScreen, QStringLiteral("WeightLB")),
                 QStringLiteral("Heavyweight"));
    }

    void theWindowSystemsCloseLeavesTheFightScreenBehindTheResult() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        testing::click(MainScreen, QStringLiteral("SpeedButton977"));
        // A fixed seed so the bout plays out the same way on each run.
        platform::setRandSeed(31);
        QVERIFY(testing::setUpBout(0, 1));
        bool kept = false;
        const testing::BoutOutcome bout = testing::playBout([&] {
            // Asked while the result form is modal over the fight screen; the close must be
            // refused and the result finished normally.
            askTheWindowSystemToClose(Mainbar);
            kept = Mainbar->isVisible() && FinalBell->isModal();
            testing::finishResult();
        });
        QVERIFY(bout.resultShown);
        QVERIFY(kept);
        QVERIFY(!Mainbar->isVisible());
        // After the bout, the fighters' TitleFought values must sum to 2.
        QCOMPARE(game.scalar(QStringLiteral("SELECT SUM(TitleFought) FROM fighters")).toInt(), 2);
    }

    // The fight screen and the tournament screen offer no close box: "Done"
    // and "Exit Tournaments" are their ways out.
    void aFormWithoutBorderIconsRefusesTheWindowSystemsCloseWhenNothingHoldsIt() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        MainScreen->show();
        testing::click(MainScreen, QStringLiteral("SpeedButton977"));
        QVERIFY(testing::setUpBout(0, 1));
        // No modal form is up here, so the refusal comes from the missing close box alone, and
        // Start Fight stays usable.
        askTheWindowSystemToClose(Mainbar);
        QVERIFY(Mainbar->isVisible());
        QVERIFY(Mainbar->SpeedButton971->isEnabled());

        bool tournamentKept = false;
        bool stillModal = false;
        // Runs inside Tournament32's modal loop; the form must refuse the close and still be modal
        // afterwards.
        testing::whenIdle([&] {
            askTheWindowSystemToClose(Tournament32);
            tournamentKept = Tournament32->isVisible();
            stillModal = Tournament32->isModal();
            mouseClick(Tournament32, QStringLiteral("SpeedButton971"));
        });
        testing::click(MainScreen, QStringLiteral("SpeedButton973"));
        QVERIFY(tournamentKept);
        QVERIFY(stillModal);
        QVERIFY(!Tournament32->isVisible());
    }

    void aPressUnderWayEndsWhenAModalFormComesUp_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("a flat button") << "button";
        QTest::newRow("a memo's scroll-bar arrow") << "scroll bar";
    }

    // The press starts before the modal form appears, and its release arrives only inside the
    // modal loop, 800 ms later. The press must leave no trace: the scroll value stays where it
    // was, the button is not down, and no click fires.
    void aPressUnderWayEndsWhenAModalFormComesUp() {
        QFETCH(QString, control);
        testing::GameFixture game;
        TwoForms forms;
        QScrollBar* bar = forms.memo->verticalScrollBar();
        const bool button = control == QLatin1String("button");
        QWidget* pressed = button ? static_cast<QWidget*>(forms.button) : bar;
        // The scroll bar's lower arrow; the button anywhere.
        const QPoint where =
            button ? forms.button->rect().center() : QPoint(bar->width() / 2, bar->height() - 4);
        QTest::mousePress(pressed, Qt::LeftButton, {}, where);
        const int valueAtTheModal = bar->value();
        QVERIFY(button ? forms.button->isDown() : valueAtTheModal > 0);

        int valueInTheModal = -1;
        bool downInTheModal = true;
        testing::whenIdle([&] {
            // Long enough for an arrow held down to repeat many times.
            QTest::qWait(800);
            QTest::mouseRelease(pressed, Qt::LeftButton, {}, where);
            valueInTheModal = bar->value();
            downInTheModal = forms.button->isDown();
            forms.modal.close();
        });
        forms.modal.showModal();
        // After the modal closes, this wait gives any auto-repeat still running time to move the
        // bar, which the compare below would catch.
        QTest::qWait(600);

        QCOMPARE(valueInTheModal, valueAtTheModal);
        QCOMPARE(bar->value(), valueAtTheModal);
        QVERIFY(!downInTheModal);
        QVERIFY(!forms.button->isDown());
        QCOMPARE(forms.clicks, 0);
        // The control works as before for the next press.
        if (button) {
            QTest::mouseClick(forms.button, Qt::LeftButton);
            QCOMPARE(forms.clicks, 1);
        } else {
            QTest::mouseClick(bar, Qt::LeftButton, {}, where);
            // A single click on the arrow must now advance the bar by exactly one step.
            QCOMPARE(bar->value(), valueAtTheModal + 1);
        }
    }

    void aFormBroughtForwardFromWithinAModalFormTakesInput_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("shown") << "shown";
        // Calling through a QWidget pointer binds to QWidget::show, so this row covers a show that
        // bypasses any show() the form class declares itself.
        QTest::newRow("shown through a QWidget") << "shown through a QWidget";
        QTest::newRow("raised") << "raised";
    }

    void aFormBroughtForwardFromWithinAModalFormTakesInput() {
        QFETCH(QString, how);
        testing::GameFixture game;
        TwoForms forms;
        int clicksWhileHeld = -1;
        int clicksOnceForward = -1;
        testing::whenIdle([&] {
            // This first click lands while the form is held behind the modal one and must be
            // swallowed.
            QTest::mouseClick(forms.button, Qt::LeftButton);
            clicksWhileHeld = forms.clicks;
            QWidget* behind = &forms.behind;
            if (how == QLatin1String("shown"))
                forms.behind.show();
            else if (how == QLatin1String("shown through a QWidget"))
                behind->show();
            else
                behind->raise();
            QTest::mouseClick(forms.button, Qt::LeftButton);
            clicksOnceForward = forms.clicks;
            forms.modal.close();
        });
        forms.modal.showModal();
        QCOMPARE(clicksWhileHeld, 0);
        QCOMPARE(clicksOnceForward, 1);
    }

    // The window system activates a form behind a modal one when the player
    // clicks it, or when the window in front of it closes; it stays held.
    void aFormHeldBehindAModalFormStaysHeldWhenActivated() {
        testing::GameFixture game;
        TwoForms forms;
        bool active = false;
        int clicksOnceActive = -1;
        testing::whenIdle([&] {
            forms.modal.activateWindow();
            // True only if the modal form became active and the form behind did not; the behind
            // form is then activated as a click on it would do.
            active = QTest::qWaitForWindowActive(&forms.modal) && !forms.behind.isActiveWindow();
            forms.behind.activateWindow();
            active = active && QTest::qWaitForWindowActive(&forms.behind);
            QTest::mouseClick(forms.button, Qt::LeftButton);
            clicksOnceActive = forms.clicks;
            forms.modal.close();
        });
        forms.modal.showModal();
        QVERIFY(active);
        // Activated but still held, the form ignores the click; the same click works once the
        // modal form has closed.
        QCOMPARE(clicksOnceActive, 0);
        QTest::mouseClick(forms.button, Qt::LeftButton);
        QCOMPARE(forms.clicks, 1);
    }

    // Disabled while held, the form gets the keyboard focus back where it
    // was once the modal form has closed.
    void aHeldFormKeepsItsKeyboardFocus() {
        testing::GameFixture game;
        TwoForms forms;
        // Focus is put on the memo before the modal opens; the same widget must have it again once
        // the modal closes.
        forms.memo->setFocus();
        QCOMPARE(forms.behind.focusWidget(), forms.memo);
        testing::whenIdle([&] { forms.modal.close(); });
        forms.modal.showModal();
        QCOMPARE(forms.behind.focusWidget(), forms.memo);
    }

    // A form that offers a close box refuses the window system's close while
    // it is held, and takes it once the modal form has closed.
    void aHeldFormWithACloseBoxRefusesTheWindowSystemsClose() {
        testing::GameFixture game;
        TwoForms forms;
        bool keptWhileHeld = false;
        testing::whenIdle([&] {
            askTheWindowSystemToClose(&forms.behind);
            keptWhileHeld = forms.behind.isVisible();
            forms.modal.close();
        });
        forms.modal.showModal();
        QVERIFY(keptWhileHeld);
        // No modal form holds the form now, so the same request closes it.
        askTheWindowSystemToClose(&forms.behind);
        QVERIFY(!forms.behind.isVisible());
    }

    void theMainScreenClosesOnTheWindowSystemsRequestAsItsQuitButtonDoes_data() {
        QTest::addColumn<bool>("byTheWindowSystem");
        QTest::newRow("Quit Kestrawyn 98") << false;
        QTest::newRow("the window system's close request") << true;
    }

    void theMainScreenClosesOnTheWindowSystemsRequestAsItsQuitButtonDoes() {
        QFETCH(bool, byTheWindowSystem);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        MainScreen->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainScreen));
        // Counts emissions of the form's closed signal; both ways must emit it exactly once.
        QSignalSpy closed(MainScreen, &platform::Form::closed);
        if (byTheWindowSystem)
            askTheWindowSystemToClose(MainScreen);
        else
            mouseClick(MainScreen, QStringLiteral("SpeedButton974")); // Quit Kestrawyn 98
        QCOMPARE(closed.count(), 1);
        QVERIFY(!MainScreen->isVisible());
    }

    // The set-up opened from the main screen and left open is the one a
    // tournament bout's "Go to Fight" shows over the tournament screen.
    void aSetUpLeftOpenServesATournamentBout_data() {
        QTest::addColumn<QString>("press");
        QTest::newRow("Start Fight") << "SpeedButton971";
        QTest::newRow("Close Fight Setup") << "SpeedButton972";
    }

    void aSetUpLeftOpenServesATournamentBout() {
        QFETCH(QString, press);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        // Fills slots "1" and "9" of the middleweight bracket so the first bout has both fighters;
        // slot "17" is read at the end and must hold the winner.
        game.sql(QStringLiteral("UPDATE sixteentourn SET \"1\" = 'Abel Marsh', \"9\" = 'Carl "
                                "Dunmore' WHERE Weight = 'Middleweight'"));
        game.start();
        MainScreen->show();
        mouseClick(MainScreen, QStringLiteral("SpeedButton9716")); // Go to Fight
        QVERIFY(FightSetup->isVisible());
        bool cardCameUp = false;
        bool setUpOpen = true;
        bool boutPlayed = false;
        // Queued before Tournament Mode opens Tournament32 modally, so all of this runs in that
        // loop while the set-up opened above is still showing.
        testing::whenIdle([&] {
            mouseClick(Tournament32, QStringLiteral("SpeedButton9716")); // resume Middle
            Tournament32->boutButtons[0]->click();
            mouseClick(Tournament32, QStringLiteral("SpeedButton972")); // Go to Fight
            QCOMPARE(FightSetup->Label6->caption(), QStringLiteral("Abel Marsh"));
            // If Start Fight brings the round card up modally, this records it and closes the card
            // with BitBtn1 so the click can return.
            testing::whenIdle([&] {
                cardCameUp = Roundcard->isVisible() && Roundcard->isModal();
                if (cardCameUp)
                    mouseClick(Roundcard, QStringLiteral("BitBtn1"));
            });
            // Seeded so the tournament bout plays out the same way on each run.
            platform::setRandSeed(31);
            mouseClick(FightSetup, press);
            setUpOpen = FightSetup->isVisible();
            if (cardCameUp)
                boutPlayed = testing::playBout().resultShown;
            mouseClick(Tournament32, QStringLiteral("SpeedButton971")); // Exit Tournaments
        });
        mouseClick(MainScreen, QStringLiteral("SpeedButton973")); // Tournament Mode
        // Start Fight must play the bout and write the winner into the bracket. Close Fight Setup
        // must hide the set-up without any card coming up.
        if (press == QLatin1String("SpeedButton971")) {
            QVERIFY(cardCameUp);
            QVERIFY(boutPlayed);
            QCOMPARE(game.scalar(QStringLiteral("SELECT \"17\" FROM sixteentourn WHERE Weight = "
                                                "'Middleweight'"))
                         .toString(),
                     FinalBell->WinnerLB->caption());
        } else {
            QVERIFY(!cardCameUp);
            QVERIFY(!setUpOpen);
        }
    }
};

QTEST_MAIN(HeldFormsTest)
#include "tst_heldforms.moc"
