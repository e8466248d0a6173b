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
    ~Timer() override;

    int interval() const { return interval_; }
    void setInterval(int milliseconds);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    std::function<void()> onTimer;

    // Tests put every timer on a fast clock so that a whole bout takes
    // milliseconds; the game always runs on the real clock.
    static void setFastClock(bool fast);
    static bool fastClock();

    // Over the whole run: how long at least one timer was running, on the
    // wall clock and in the CPU time of the thread the timers run on (the
    // program's one thread), and how often a timer started to run. A handler
    // that waits for a timer waits that long.
    struct Running {
        std::chrono::nanoseconds wall{0};
        std::chrono::nanoseconds cpu{0};
        std::uint64_t starts = 0;
    };
    static Running running();

private:
    void restart();
    void setRunning(bool running);
    QTimer timer_;
    int interval_ = 1000;
    bool enabled_ = false;
    bool running_ = false;
};

} // namespace platform
