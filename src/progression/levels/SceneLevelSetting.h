#pragma once
// SceneLevelSetting: the per-level tuning. It holds the record every level uses
// (`defaultSetting`) and the records of single levels (`overriveSetting`, by level number),
// and applies the current level's record when the killer reveal asks: at the start of a
// match (the forced side, the AI characters' models) and once the killer is chosen (the AI
// killer's attack and vision, and the AI characters' speed, which follows the player's own).
//
// The records are level design data: the designer's file "progression/LevelTuning" (a
// template whose one object carries this component). The override map is kept in data as two
// parallel lists, `keyData` and `valueData`. A level scene made from a map may carry its own
// record in the map header; it serves when the tuning file has no override for the level.
//
// Created once (from the tuning file, on first use) and kept for the run.
#include <map>
#include <optional>
#include <vector>

#include "match/reveal/LevelTuningHook.h"
#include "platform/core/Component.h"
#include "progression/levels/LevelSaveSetting.h"

class HumanBase;

class SceneLevelSetting : public engine::Component {
public:
    static constexpr const char* kTuningFile = "progression/LevelTuning";
    // The clamp of the AI characters' computed speed.
    static constexpr float kMinAiSpeed = 0.0f;
    static constexpr float kMaxAiSpeed = 3.0f;

    // ---- editor values ----
    LevelSaveSetting defaultSetting;
    std::vector<int> keyData;                 // level numbers of the overrides
    std::vector<LevelSaveSetting> valueData;  // their records, at the same positions

    // ---- state ----
    std::map<int, LevelSaveSetting> overriveSetting;
    // The level scene's own record (its map header), while that scene is loaded.
    std::optional<LevelSaveSetting> sceneSetting;

    // The live instance; the first call builds it from the tuning file (a file that does not
    // load is logged with the engine's error and leaves the built-in defaults).
    static SceneLevelSetting* Instance();

    void Awake() override;
    void OnDestroy() override;

    // The map from the two lists (pairs at equal positions up to the shorter list, a repeated
    // level keeping its later record), and the two lists from the map.
    void RebuildOverrides();
    void WriteOverrideLists();

    // The record of level `level`: its override, else the scene's record, else the default.
    const LevelSaveSetting& RecordFor(int level) const;

    void ApplyBeginSetting();
    void ApplyGameSetting();
    void ApplyBegin(const LevelSaveSetting* ls);
    void ApplySetting(const LevelSaveSetting* ls);
    // The base speed of the AI characters for the current level (the argument plays no part).
    float GetSpeed(bool isKiller) const;
    // The same for any level and the player's own values: the player's speed on its side less
    // a margin on early levels, and from level 10 the speed captured at the first attempt.
    static float GetSpeed(int level, bool playerIsKiller, float humanSpeed, float killerSpeed);

private:
    static HumanBase* FindPlayer();
};

// Installs the levels' tuning for the killer reveal (once at start-up; tests too).
void InstallLevelTuning();
