#pragma once
// The per-level tuning the killer reveal applies: once when it is created at the start of a
// match (the forced side, the AI characters' models) and once the killer is chosen (the AI
// killer's attack and vision, the AI characters' speeds). The levels (progression) implement
// it and install it at start-up; with none installed the reveal uses its own editor values.
class ILevelTuning {
public:
    virtual ~ILevelTuning() = default;
    virtual void ApplyBeginSetting() = 0;
    virtual void ApplyGameSetting() = 0;
};

class LevelTuningHook {
public:
    LevelTuningHook() = delete;
    // Not owned; nullptr removes it.
    static void Install(ILevelTuning* tuning) { installed_ = tuning; }
    static ILevelTuning* Installed() { return installed_; }

    static void ApplyBeginSetting() {
        if (installed_) installed_->ApplyBeginSetting();
    }
    static void ApplyGameSetting() {
        if (installed_) installed_->ApplyGameSetting();
    }

private:
    static inline ILevelTuning* installed_ = nullptr;
};
