#pragma once
// One-shot delayed calls: run an action once, in a frame after `seconds` of scaled engine
// time have passed (so they stand still while the global time scale is 0). A call whose
// owner has been destroyed by then is dropped without running. Calls are never cancelled,
// paused or repeated; an owner-less call always runs.
// Cost: nothing allocates while fewer than kReserved calls wait at once (an action keeps its
// captures in its own buffer, DelayedAction).
#include <cstdint>
#include <vector>

#include "platform/core/InlineFunction.h"
#include "platform/core/Object.h"

namespace engine {

// What a delayed call runs: captures up to 48 bytes (a few handles and values).
using DelayedAction = InlineFunction<void()>;

class DelayedCalls {
public:
    // The calls that can wait at once without the list growing: every character's footsteps,
    // blows and effects in a crowded hall.
    static constexpr std::size_t kReserved = 1024;

    DelayedCalls() { calls_.reserve(kReserved); }

    // An empty owner id means the call has no owner.
    void Add(HandleId owner, float seconds, DelayedAction action, std::int64_t frame,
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
        DelayedAction action;
    };
    std::vector<Call> calls_;
};

}  // namespace engine
