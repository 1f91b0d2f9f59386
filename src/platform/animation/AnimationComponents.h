#pragma once
// Registers the animation module's components for scene and template files:
//   { "type": "Animator", "controller": "animators/Character", "speed": 1, "applyRootMotion": false }
//   { "type": "ProceduralPose", "body": "Model/Body", "swing": "Model/Body/ArmR", "lieSeconds": 0.3,
//     "swingDegrees": 100, "hopHeight": 0.5, "bobHeight": 0.06, "spinTurns": 1 }
#include <string>

namespace engine {

class LoadContext;

void RegisterAnimationComponents();

// For a component's load check: the controller at `path` loads (an empty path is none), or
// its error, with the animator file's own place, stops the load.
bool CheckControllerLoads(const std::string& path, LoadContext& ctx);

}  // namespace engine
