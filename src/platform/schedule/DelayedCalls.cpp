/*
 * Holds actions that each run once after a delay, counted down by Tick in scaled or unscaled time.
 * A call whose owner no longer resolves is dropped unrun; owner index 0 means no owner.
 */
#include "platform/schedule/DelayedCalls.h"

namespace engine {

void DelayedCalls::Add(HandleId owner, float seconds, DelayedAction action,
                       std::int64_t frame, bool unscaled) {
    calls_.push_back({owner, seconds, unscaled, frame, std::move(action)});
}

void DelayedCalls::Tick(float scaledDelta, float unscaledDelta, std::int64_t frame) {
    // Calls added by a running action join the list but wait for the next frame.
    std::size_t i = 0;
    std::size_t count = calls_.size();
    while (i < count) {
        Call& c = calls_[i];
        if (c.addedOnFrame != frame) c.remaining -= c.unscaled ? unscaledDelta : scaledDelta;
        bool due = c.addedOnFrame != frame && c.remaining <= 0;
        if (!due) {
            ++i;
            continue;
        }
        bool ownerGone = c.owner.index != 0 && Object::Resolve(c.owner) == nullptr;
        // The action is moved out and its entry erased before it runs, since it may call Add,
        // which can invalidate c.
        DelayedAction action = std::move(c.action);
        calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(i));
        --count;
        if (!ownerGone && action) action();
    }
}

}  // namespace engine
