/*
 * Keeps one 32-bit state that each draw advances by a linear congruential step. random maps the
 * new state onto 0 to n - 1 by taking the high 32 bits of n times the state.
 */
#include "platform/random.h"

#include <QDateTime>

namespace platform {

namespace {
std::uint32_t state = 0;
constexpr std::uint32_t multiplier = 134775813u;
} // namespace

std::uint32_t randSeed() {
    return state;
}

void setRandSeed(std::uint32_t seed) {
    state = seed;
}

void randomize() {
    const QTime now = QDateTime::currentDateTimeUtc().time();
    state = static_cast<std::uint32_t>(now.msecsSinceStartOfDay());
}

int random(int n) {
    // The state advances before the range check, so even a draw with n <= 0 changes the sequence.
    state = state * multiplier + 1u;
    if (n <= 0)
        return 0;
    // For n = 6 and state 0x80000000, 6 * 2^31 = 3 * 2^32, so the draw is 3.
    const std::uint64_t product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(n)) * state;
    return static_cast<int>(product >> 32);
}

} // namespace platform
