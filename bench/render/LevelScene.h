#pragma once
// A level-like scene for the render benchmarks: a 40 x 40 m floor, 40 wall boxes, five
// characters built from primitives walking about, the killer's vision cone (a fan rebuilt
// every frame), a point light over the killer, a sparkle effect, the match camera following
// the player, and a small interface (a clock box and labels as solid quads).
#include "platform/ui/UiDrawList.h"

namespace engine {
class World;
class Light;
}

namespace renderbench {

struct LevelScene {
    engine::UiDrawList hud;
    engine::Light* sun = nullptr;  // the main light: its shadows are on
};

// Builds it into `world` (live at once); the HUD quads are filled in `scene`.
void BuildLevelScene(engine::World& world, LevelScene& scene);

}  // namespace renderbench
