#pragma once

#include <chrono>
#include <cstdint>

// What the engine's own steps cost, apart from the waits between them (where
// the event loop paints) and the result form: the figures k98-bench reports.
namespace fight {

struct EngineCost {
    std::chrono::nanoseconds work{0};
    std::uint64_t exchanges = 0;
    std::uint64_t pauses = 0;
};

EngineCost& engineCost();

// Counts the engine's time while it lives.
class EngineWork {
public:
    EngineWork();
    ~EngineWork();
    EngineWork(const EngineWork&) = delete;
    EngineWork& operator=(const EngineWork&) = delete;
};

// A wait inside the engine's work: its time is not the engine's.
class EngineIdle {
public:
    EngineIdle();
    ~EngineIdle();
    EngineIdle(const EngineIdle&) = delete;
    EngineIdle& operator=(const EngineIdle&) = delete;
};

} // namespace fight
