/*
 * Checks Mainbar->Pause against the real clock, with each test starting a GameFixture from a fixed
 * seed and measuring with QElapsedTimer. RealClock takes the platform timers off the fast clock
 * only for the scope in which it lives, so whatever runs before it is built is not on the real
 * clock. A Qt single-shot timer that fires inside a pause starts a nested pause, and
 * platform::Timer::waited() keeps totals of waits, wall time and CPU time. A handler that throws
 * during a pause becomes a message box while the wait goes on, and start-up both pauses and
 * carries on without an audio device.
 */
#include "support/gamefixture.h"

#include "fight/Speedbar.h"
#include "platform/errors.h"
#include "platform/mediaplayer.h"
#include "platform/timer.h"
#include "shell/startup.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

namespace {

// Waits on the real clock, as the game does.
class RealClock {
public:
    // The destructor turns the fast clock back on even when a QVERIFY returns from the test early,
    // because the guard is a local that is destroyed on every way out.
    RealClock() { platform::Timer::setFastClock(false); }
    ~RealClock() { platform::Timer::setFastClock(true); }
};

} // namespace

class PauseTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a pause length in milliseconds.
    void aPauseLastsAtLeastItsTime_data() {
        QTest::addColumn<int>("ms");
        QTest::newRow("shortest") << 100;
        QTest::newRow("longer") << 350;
    }

    void aPauseLastsAtLeastItsTime() {
        QFETCH(int, ms);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        // The game is started before RealClock exists, so start-up runs on the fast clock and only
        // this pause waits on the real clock.
        RealClock real;
        QElapsedTimer clock;
        clock.start();
        Mainbar->Pause(ms);
        QVERIFY2(clock.elapsed() >= ms, qPrintable(QString::number(clock.elapsed())));
        // Once Pause has returned, no platform::Timer child is left on Mainbar, so each pause's
        // timer is gone by then.
        QVERIFY(Mainbar->findChildren<platform::Timer*>().isEmpty());
    }

    void nestedPausesEndInnermostFirst() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        RealClock real;
        QStringList ended;
        QElapsedTimer clock;
        clock.start();
        // A click during the outer wait starts a shorter wait of its own.
        QTimer::singleShot(30, [&] {
            Mainbar->Pause(100);
            ended << QStringLiteral("inner");
        });
        // The inner pause starts at 30 ms and ends near 130 ms, while the outer one is still
        // waiting. The inner one must finish first, and the outer one must still last its whole
        // 300 ms.
        Mainbar->Pause(300);
        ended << QStringLiteral("outer");
        QCOMPARE(ended, (QStringList{"inner", "outer"}));
        QVERIFY2(clock.elapsed() >= 300, qPrintable(QString::number(clock.elapsed())));
    }

    void theTimersKeepTheTimeSpentWaiting() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        RealClock real;
        // Totals are compared as differences from this snapshot, so waits made during start-up do
        // not count.
        const platform::Timer::Waited before = platform::Timer::waited();
        // Time that no pause waits is not counted.
        QThread::msleep(80);
        // The 80 ms sleep lies outside any pause, so the wall total has not moved.
        QCOMPARE(platform::Timer::waited().wall, before.wall);

        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(30, [] { Mainbar->Pause(100); });
        Mainbar->Pause(300);
        const std::chrono::milliseconds elapsed{clock.elapsed()};
        const platform::Timer::Waited after = platform::Timer::waited();
        // Two calls to Pause give two waits, the inner one included.
        QCOMPARE(after.waits - before.waits, std::uint64_t(2));
        // The nested wait lies within the outer one and counts once.
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(after.wall - before.wall);
        // Counting the nested 100 ms once gives at least 300 ms and no more than the measured
        // time. Counting it twice would give about 400 ms, which is more than the clock saw.
        QVERIFY2(waited >= std::chrono::milliseconds(300) && waited <= elapsed,
                 qPrintable(QString::number(waited.count())));
        // CPU time never goes down, and it can be no more than the wall time spent waiting.
        QVERIFY(after.cpu >= before.cpu && after.cpu - before.cpu <= after.wall - before.wall);
    }

    void aHandlerErrorDuringAPauseIsReportedAndTheWaitGoesOn() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        RealClock real;
        // The timer has no owner, so it is not a child of Mainbar. It lives for the whole test on
        // its 20 ms interval.
        platform::Timer failing(nullptr);
        failing.setInterval(20);
        failing.onTimer = [&failing] {
            // The handler disables the timer before it throws, so it fires once and the 200 ms
            // pause sees exactly one error.
            failing.setEnabled(false);
            throw platform::Error(QStringLiteral("Something went wrong"));
        };
        failing.setEnabled(true);
        QElapsedTimer clock;
        clock.start();
        Mainbar->Pause(200);
        QVERIFY2(clock.elapsed() >= 200, qPrintable(QString::number(clock.elapsed())));
        // The reported text gains a full stop, and its caption is the application title.
        QCOMPARE(game.messages().texts(), QStringList{"Something went wrong."});
        QCOMPARE(game.messages().messages().front().caption,
                 QString::fromUtf8(shell::applicationTitle));
    }

    void creatingTheFightScreenPausesOneSecond() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        // RealClock is built before start, so the fight screen's start-up pause of at least 1000
        // ms runs on the real clock.
        RealClock real;
        QElapsedTimer clock;
        clock.start();
        game.start();
        QVERIFY2(clock.elapsed() >= 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(Mainbar->Comment->caption().contains(QStringLiteral("Kestrawyn")));
        QCOMPARE(Mainbar->Comment->palette().color(QPalette::WindowText), QColor(Qt::black));
        QVERIFY(!Mainbar->Panel1->isVisibleTo(Mainbar));
        QVERIFY(Mainbar->MediaPlayer1->deviceOpen());
    }

    void withoutAnAudioDeviceStartUpGoesOnSilently() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        // The audio device is turned off before start-up, so opening the media player fails.
        platform::MediaPlayer::setAudioDeviceForTesting(false);
        // startGuarded still returns 0, and all 16 forms are created.
        QCOMPARE(game.startGuarded(), 0);
        QCOMPARE(platform::Application::instance().forms().size(), size_t(16));
        // Exactly one box is shown: a warning under the application title that tells the player
        // the sounds are off.
        QCOMPARE(game.messages().messages().size(), 1);
        const platform::Message box = game.messages().messages().front();
        QVERIFY(box.kind == platform::MessageKind::Warning);
        QCOMPARE(box.caption, QString::fromUtf8(shell::applicationTitle));
        QVERIFY2(box.text.contains(QStringLiteral("sounds are off")), qPrintable(box.text));
        QVERIFY(!Mainbar->MediaPlayer1->deviceOpen());
    }
};

QTEST_MAIN(PauseTest)
#include "tst_pause.moc"
