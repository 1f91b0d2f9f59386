/*
 * Sorts each frame's shadow casters into moving and still by comparing them with what was recorded
 * when they were last seen. BeginFrame takes a new frame number and empties left_, Observe stamps
 * a caster's track with that number, and EndFrame drops tracks with an older stamp, so the calls
 * must come in that order. Observe and EndFrame both put into left_ the boxes of casters that
 * leave the still layer.
 */
#include "platform/window/StillCasters.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace engine {
namespace {
bool SameMatrix(const Matrix4& a, const Matrix4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }
}  // namespace

StillCasters::StillCasters() {
    tracks_.reserve(kReserved);
    left_.reserve(kReserved);
}

void StillCasters::BeginFrame() {
    ++frame_;
    left_.clear();
}

StillCasters::State StillCasters::Observe(const void* key, std::uint64_t meshId, std::uint64_t meshRevision,
                                          const Matrix4& model, const Bounds& worldBox) {
    // std::less gives unrelated pointers a total order, which plain < does not promise. The
    // position found is also where a new key goes in to keep tracks_ sorted.
    auto at = std::lower_bound(tracks_.begin(), tracks_.end(), key,
                               [](const Track& t, const void* k) { return std::less<const void*>()(t.key, k); });
    if (at == tracks_.end() || at->key != key) {
        tracks_.insert(at, Track{key, meshId, meshRevision, model, worldBox, frame_, 0, false, false});
        return State::Moving;
    }
    Track& t = *at;
    t.seenFrame = frame_;
    if (t.meshId == meshId && t.meshRevision == meshRevision && SameMatrix(t.model, model)) {
        ++t.framesUnchanged;
    } else {
        // The old box must be noted before t.box is overwritten below, as the layer still holds
        // the shadow drawn from there.
        if (t.still) left_.push_back(t.box);
        t.meshId = meshId;
        t.meshRevision = meshRevision;
        t.model = model;
        t.box = worldBox;
        t.framesUnchanged = 0;
        t.everMoved = true;
        t.still = false;
        return State::Moving;
    }
    if (t.still) return State::Still;
    // The first sighting stores 0, so with kStillFrames at 30 a caster settles on its 31st frame
    // in a row.
    t.still = !t.everMoved && t.framesUnchanged >= kStillFrames;
    return t.still ? State::Settled : State::Moving;
}

const std::vector<Bounds>& StillCasters::EndFrame() {
    // Casters not drawn this frame are gone (destroyed, deactivated, made transparent).
    auto gone = std::remove_if(tracks_.begin(), tracks_.end(), [&](const Track& t) {
        if (t.seenFrame == frame_) return false;
        if (t.still) left_.push_back(t.box);
        return true;
    });
    tracks_.erase(gone, tracks_.end());
    return left_;
}

}  // namespace engine
