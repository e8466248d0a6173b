#include "platform/timer.h"

#include "platform/application.h"

namespace platform {

namespace {
bool fast = false;
}

Timer::Timer(QObject* owner) : QObject(owner) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { runHandler(onTimer); });
}

void Timer::setInterval(int milliseconds) {
    interval_ = milliseconds;
    restart();
}

void Timer::setEnabled(bool enabled) {
    enabled_ = enabled;
    restart();
}

void Timer::restart() {
    timer_.stop();
    if (enabled_ && interval_ > 0)
        timer_.start(fast ? 0 : interval_);
}

void Timer::setFastClock(bool isFast) {
    fast = isFast;
}

bool Timer::fastClock() {
    return fast;
}

} // namespace platform
