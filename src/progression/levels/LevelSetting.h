#pragma once
// LevelSetting: the player's level number and the scene each level is played in.
//
// The level number ("Level", from 1) lives in one persisted property, built on first access
// from the preference store in use. Levels 1 to 3 are played once in scenes 1 to 3; from
// level c on (c = the number of scenes, the start-up scene 0 included) the level numbers
// cycle through scenes 4 to c - 1 for ever.
#include <memory>
#include <string>
#include <string_view>

#include "foundation/properties/MyProperty.h"

// Where a started level is reported (the analytics service installs one at start-up).
class ILevelReport {
public:
    virtual ~ILevelReport() = default;
    // `levelText` is the level number as three-digit zero-padded text ("007").
    virtual void LogAchievedLevelEvent(std::string_view levelText) = 0;
};

class LevelSetting {
public:
    LevelSetting() = delete;

    // The first scene the cycle returns to, and the fewest scenes the cycle needs.
    static constexpr int kFirstCycledScene = 4;
    static constexpr int kMinSceneCount = kFirstCycledScene + 1;

    static IntProperty& Level();
    static int Value() { return Level().Value(); }
    static void SetValue(int level) { Level().SetValue(level); }

    // The scene index of the current level, over the scene count of the current world (the
    // scene list on disk when there is none).
    static int GetLevelIndex();
    // The same for any level number and scene count. A count of 4 or fewer cannot cycle: the
    // last scene then serves every later level. A level below 1 plays level 1's scene.
    static int SceneIndexFor(int level, int sceneCount);

    // Starts the current level: reports it, loads its scene in place of the current ones (at
    // the end of the frame) and broadcasts "Searching" for the matchmaking screen.
    static void LoadNowLevel();

    // "001" for level 1; levels past 999 keep all their digits.
    static std::string LevelText(int level);

    // The report is not owned; nullptr removes it. Without one, the start is only logged.
    static void SetLevelReport(ILevelReport* report) { report_ = report; }
    static ILevelReport* Report() { return report_; }

    // Drops the property so that the next access reads the store in use again (a profile has
    // been opened, or a test begins); nothing may still hold a reference to the old one.
    static void Reset() { level_.reset(); }

private:
    static inline std::unique_ptr<IntProperty> level_;
    static inline ILevelReport* report_ = nullptr;
};
