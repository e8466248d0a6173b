#include "support/bout.h"
#include "support/gamefixture.h"

#include "fight/Fightset.h"
#include "fight/Scores.h"
#include "fight/Speedbar.h"
#include "fight/roundcardunit.h"
#include "platform/dataviews.h"
#include "platform/form.h"
#include "platform/random.h"
#include "shell/Main.h"
#include "shell/champsunit.h"
#include "tournament/tournament32unit.h"

#include <QTimer>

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

// Presses a named button with the mouse, through the event system as a
// player's click goes (a plain click() would pass any hold on input).
void mouseClick(QObject* form, const QString& name) {
    auto* button = testing::component<QAbstractButton>(form, name);
    QVERIFY2(button != nullptr, qPrintable(QStringLiteral("no button ") + name));
    QTest::mouseClick(button, Qt::LeftButton);
}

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

    void theFormsOfATournamentBoutTakeInputInTurn() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        MainScreen->show();
        bool resultShown = false;
        bool mainHeld = false;
        testing::whenIdle([&] {
            platform::setRandSeed(1998);
            mouseClick(Tournament32, QStringLiteral("SpeedButton977")); // draw Middle
            Tournament32->boutButtons[0]->click();
            mouseClick(Tournament32, QStringLiteral("SpeedButton972")); // Go to Fight
            QVERIFY(FightSetup->isVisible());
            startFightByMouse();
            QVERIFY(Mainbar->isVisible());
            mainHeld = platform::isHeldBehindModal(MainScreen);
            resultShown = testing::playBout([] {
                              mouseClick(FinalBell, QStringLiteral("SpeedButton2"));
                              mouseClick(FinalBell, QStringLiteral("OKBtn"));
                          }).resultShown;
            QVERIFY(!FinalBell->isVisible());
            mouseClick(Tournament32, QStringLiteral("SpeedButton971")); // Close
        });
        mouseClick(MainScreen, QStringLiteral("SpeedButton973")); // Tournament Mode
        QVERIFY(!Tournament32->isVisible());
        QVERIFY(mainHeld);
        QVERIFY(resultShown);
        QVERIFY(!platform::isHeldBehindModal(MainScreen));
    }
};

QTEST_MAIN(ModalFormsTest)
#include "tst_modalforms.moc"
