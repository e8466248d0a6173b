#pragma once

#include <cstdint>

namespace platform {

// One process-wide linear congruential generator, so that a run can be
// replayed from its seed.
std::uint32_t randSeed();
void setRandSeed(std::uint32_t seed);

// Seeds from the UTC time of day in milliseconds.
void randomize();

// A uniform draw from 0 to n - 1 (0 for n <= 1).
int random(int n);

} // namespace platform
