#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

// A timer that runs `onTimer` every interval while it is enabled; the
// handler may disable it, which makes it one-shot.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* owner);

    int interval() const { return interval_; }
    void setInterval(int milliseconds);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    std::function<void()> onTimer;

    // Tests put every timer on a fast clock so that a whole bout takes
    // milliseconds; the game always runs on the real clock.
    static void setFastClock(bool fast);
    static bool fastClock();

    // Handles messages until the timer is disabled, so that the program
    // keeps responding while a handler waits on it.
    void waitWhileEnabled();

    // Over the whole run: the time spent in those waits, nested ones counted
    // once, on the wall clock and in the CPU time of the thread that waits
    // (the program's one thread), and how many waits there were.
    struct Waited {
        std::chrono::nanoseconds wall{0};
        std::chrono::nanoseconds cpu{0};
        std::uint64_t waits = 0;
    };
    static Waited waited();

private:
    void restart();
    QTimer timer_;
    int interval_ = 1000;
    bool enabled_ = false;
};

} // namespace platform
