#pragma once

#include <QObject>
#include <QTimer>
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

private:
    void restart();
    QTimer timer_;
    int interval_ = 1000;
    bool enabled_ = false;
};

} // namespace platform
