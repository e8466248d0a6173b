#include "platform/timer.h"

#include "platform/application.h"

#include <ctime>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

bool fast = false;

std::chrono::nanoseconds cpuNow() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The timers running now, since when one has, and the time booked so far.
int runningTimers = 0;
Clock::time_point wallSince;
std::chrono::nanoseconds cpuSince{0};
Timer::Running booked;

} // namespace

Timer::Timer(QObject* owner) : QObject(owner) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { runHandler(onTimer); });
}

Timer::~Timer() {
    setRunning(false);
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
    setRunning(timer_.isActive());
}

void Timer::setRunning(bool running) {
    if (running == running_)
        return;
    running_ = running;
    if (running) {
        ++booked.starts;
        if (runningTimers++ == 0) {
            wallSince = Clock::now();
            cpuSince = cpuNow();
        }
    } else if (--runningTimers == 0) {
        booked.wall += Clock::now() - wallSince;
        booked.cpu += cpuNow() - cpuSince;
    }
}

void Timer::setFastClock(bool isFast) {
    fast = isFast;
}

bool Timer::fastClock() {
    return fast;
}

Timer::Running Timer::running() {
    Running total = booked;
    if (runningTimers > 0) {
        total.wall += Clock::now() - wallSince;
        total.cpu += cpuNow() - cpuSince;
    }
    return total;
}

} // namespace platform
