#pragma once
// One-shot delayed calls: run an action once, in a frame after `seconds` of scaled engine
// time have passed (so they stand still while the global time scale is 0). A call whose
// owner has been destroyed by then is dropped without running. Calls are never cancelled,
// paused or repeated; an owner-less call always runs.
// Cost: Add may allocate (the action's captures beyond std::function's small buffer); Tick
// allocates nothing.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class DelayedCalls {
public:
    DelayedCalls() { calls_.reserve(256); }

    // An empty owner id means the call has no owner.
    void Add(HandleId owner, float seconds, std::function<void()> action, std::int64_t frame,
             bool unscaled = false);
    void Tick(float scaledDelta, float unscaledDelta, std::int64_t frame);
    std::size_t Count() const { return calls_.size(); }
    // Drops every call without running it (the world is ending).
    void Clear() { calls_.clear(); }

private:
    struct Call {
        HandleId owner;
        float remaining;
        bool unscaled;
        std::int64_t addedOnFrame;
        std::function<void()> action;
    };
    std::vector<Call> calls_;
};

}  // namespace engine
