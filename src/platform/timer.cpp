/*
 * Wraps a precise QTimer that passes onTimer to the application's runHandler on each timeout, and
 * restarts it whenever the interval or the enabled flag changes. One fast-clock flag shared by all
 * timers starts them at a zero interval. waitWhileEnabled pumps messages until something disables
 * the timer. A scoped Waiting object books the wall-clock and thread CPU time of these waits into
 * process-wide totals, counting nested waits only once.
 */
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

// The waits under way, since when the outermost has waited, and the time
// booked so far.
int waiting = 0;
Clock::time_point wallSince;
std::chrono::nanoseconds cpuSince{0};
Timer::Waited booked;

// Books a wait's time when the outermost ends, however it ends.
class Waiting {
public:
    Waiting() {
        ++booked.waits;
        // Only the outermost wait records its start; inner waits add to the count but not to the
        // time.
        if (waiting++ == 0) {
            wallSince = Clock::now();
            cpuSince = cpuNow();
        }
    }
    ~Waiting() {
        // Being a destructor, this books the time even when the wait loop leaves through an
        // exception.
        if (--waiting == 0) {
            booked.wall += Clock::now() - wallSince;
            booked.cpu += cpuNow() - cpuSince;
        }
    }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;
};

} // namespace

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
    // A timer with an interval of 0 or less stays stopped even on the fast clock.
    if (enabled_ && interval_ > 0)
        timer_.start(fast ? 0 : interval_);
}

void Timer::waitWhileEnabled() {
    const Waiting wait;
    while (enabled_)
        Application::instance().handleMessage();
}

// Each timer picks up the change only at its next restart, through setInterval or setEnabled.
void Timer::setFastClock(bool isFast) {
    fast = isFast;
}

bool Timer::fastClock() {
    return fast;
}

Timer::Waited Timer::waited() {
    Waited total = booked;
    // A wait still under way is counted up to now, so a reading taken inside a handler is current.
    if (waiting > 0) {
        total.wall += Clock::now() - wallSince;
        total.cpu += cpuNow() - cpuSince;
    }
    return total;
}

} // namespace platform
