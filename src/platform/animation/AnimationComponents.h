#pragma once
// Registers the animation module's components for scene and template files:
//   { "type": "Animator", "controller": "animators/Character", "speed": 1, "applyRootMotion": false }
//   { "type": "ProceduralPose", "body": "Model/Body", "swing": "Model/Body/ArmR", "lieSeconds": 0.3,
//     "swingDegrees": 100, "hopHeight": 0.5, "bobHeight": 0.06, "spinTurns": 1 }
namespace engine {

void RegisterAnimationComponents();

}  // namespace engine
