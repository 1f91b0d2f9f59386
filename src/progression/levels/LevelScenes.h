#pragma once
// Which scene plays a level number.
//
// Scenes 1 to 3 are the tutorial levels, played once; from scene 4 on, later level numbers
// cycle through the remaining scenes. `sceneCount` counts scene 0 (start-up) too.
inline constexpr int kFirstCyclingScene = 4;

inline int SceneForLevel(int level, int sceneCount) {
    if (level < 1) level = 1;
    if (level < sceneCount) return level;
    return (level - sceneCount) % (sceneCount - kFirstCyclingScene) + kFirstCyclingScene;
}
