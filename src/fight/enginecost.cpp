#include "fight/enginecost.h"

namespace fight {

namespace {

using Clock = std::chrono::steady_clock;

EngineCost cost;
int workDepth = 0;
int idleDepth = 0;
Clock::time_point since;

bool counting() {
    return workDepth > 0 && idleDepth == 0;
}

// Books the time counted so far before the nesting changes, and restarts the
// count when it goes on.
template <class Change> void transition(Change change) {
    const Clock::time_point now = Clock::now();
    if (counting())
        cost.work += now - since;
    change();
    since = now;
}

} // namespace

EngineCost& engineCost() {
    return cost;
}

EngineWork::EngineWork() {
    transition([] { ++workDepth; });
}

EngineWork::~EngineWork() {
    transition([] { --workDepth; });
}

EngineIdle::EngineIdle() {
    transition([] { ++idleDepth; });
}

EngineIdle::~EngineIdle() {
    transition([] { --idleDepth; });
}

} // namespace fight
