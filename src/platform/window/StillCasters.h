#pragma once
// Private: which of the sun's shadow casters stand still, so that the renderer keeps them in
// the shadow map's still layer and draws only the others every frame. Walls do not move;
// characters do.
//
// A caster is still once it has kept its mesh and its place for kStillFrames frames in a row
// and never moved before. So a wall, a switch or a crate stays in the layer for good; a
// character that stood through the reveal leaves it the first time it moves and is drawn every
// frame from then on. Things are added to the layer as they settle and taken out (their box
// drawn again) as they move or go; nothing flips back and forth.
//
// Costs: one binary search per caster per frame in a list sorted by caster; the list grows
// only when new casters appear (room for kReserved is made at once).
#include <cstdint>
#include <vector>

#include "platform/render/Matrix4.h"
#include "platform/render/Mesh.h"

namespace engine {

class StillCasters {
public:
    static constexpr int kStillFrames = 30;
    static constexpr std::size_t kReserved = 512;

    enum class State {
        Moving,   // drawn every frame
        Settled,  // joins the still layer this frame
        Still,    // in the still layer already
    };

    StillCasters();

    // A frame's casters follow, each once.
    void BeginFrame();
    // The caster `key` (its renderer) draws revision `meshRevision` of mesh `meshId` at
    // `model`, inside `worldBox`, this frame.
    State Observe(const void* key, std::uint64_t meshId, std::uint64_t meshRevision, const Matrix4& model,
                  const Bounds& worldBox);
    // After the frame's last caster: the boxes (in the world) of what left the still layer
    // this frame, by moving or by going away; their part of the layer must be drawn again.
    const std::vector<Bounds>& EndFrame();

private:
    struct Track {
        const void* key;
        std::uint64_t meshId;
        std::uint64_t meshRevision;
        Matrix4 model;
        Bounds box;
        std::int64_t seenFrame;
        int framesUnchanged;
        bool everMoved;
        bool still;
    };

    std::vector<Track> tracks_;  // sorted by key
    std::vector<Bounds> left_;
    std::int64_t frame_ = 0;
};

}  // namespace engine
