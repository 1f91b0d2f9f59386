#pragma once
// Keeps the level readable from the match camera: a wall standing between the camera and the
// player's character, a switch or the exit door is drawn see-through while it hides them.
//
// Put it on the camera's object. Each late update casts a few rays (one per target, stepping
// past up to four walls each) against the "Wall" layer; walls it fades get their own material
// (made once per wall) and are given back their look when nothing hides behind them any
// more. Buffers are fixed: nothing is allocated per frame once each wall has its material.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

namespace engine {
class MeshRenderer;
}
class GameManager;

class SeeThroughWalls : public engine::Component {
public:
    static constexpr int kMaxFaded = 24;
    static constexpr int kWallsPerRay = 4;

    // ---- editor values ----
    float fadedAlpha = 0.3f;
    float targetHeight = 0.8f;  // where on a target the rays aim, above its feet

    int fadedCount() const { return count_; }

    void LateUpdate() override;

private:
    void CollectBetween(engine::Vector3 from, engine::Vector3 to);
    void Keep(engine::MeshRenderer* wall);
    static void SetFaded(engine::MeshRenderer& wall, bool faded, float alpha);

    std::array<engine::Handle<engine::MeshRenderer>, kMaxFaded> faded_{};
    std::array<engine::Handle<engine::MeshRenderer>, kMaxFaded> now_{};
    int count_ = 0;
    int nowCount_ = 0;
    engine::Handle<GameManager> match_;  // the level's controller, found once
};
