#pragma once
// The settings screen ("SettingPanel"), opened from the main menu's settings button: sound and
// vibration switches, the privacy button (while consent applies) and close. With the marker
// file packaged (OpenDebug) it also shows the developer panel: level up and down, the coin
// cheat, clearing all data, the special level 31, the plain background, ads off, the lottery
// skins, the display switches and, during a match, every character's speed.
//
// The six flags other parts read live in DebugSettings (below the interface); the statics
// here are the same flags under the names the settings screen gives them.
#include <vector>

#include "foundation/settings/DebugSettings.h"
#include "platform/core/Handle.h"
#include "platform/reactive/Subscription.h"
#include "ui/panels/BasePanel.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

class SceneSettingUI : public BasePanel {
public:
    static constexpr int kSpecialLevel = 31;
    static constexpr int kHighestLevel = 9999;
    static constexpr float kSoundOnFrom = 0.9f;
    static constexpr int kCheatCoins = 99999;
    static constexpr int kCheatGems = 5000;

    static inline engine::ReactiveProperty<bool>& OtherColor = DebugSettings::OtherColor;
    static inline engine::ReactiveProperty<bool>& _Blood = DebugSettings::_Blood;
    static inline engine::ReactiveProperty<bool>& JoyStick = DebugSettings::JoyStick;
    static inline engine::ReactiveProperty<bool>& View = DebugSettings::View;
    static inline engine::ReactiveProperty<bool>& TopDown = DebugSettings::TopDown;
    static inline engine::ReactiveProperty<bool>& OpenDebug = DebugSettings::OpenDebug;
    // The four toggles under "ToggleGroup1"; nothing is bound to them.
    static inline std::vector<engine::Handle<engine::ui::Toggle>> toggles;

    engine::Handle<engine::GameObject> others, soundOn, soundOff, snakeOn, snakeOff, closeBtn, privacyBtn, Restore,
        DebugPanel, ToggleGroup1;
    engine::Handle<engine::ui::Text> speedText, levelText;

    void OnEnter() override;
    void OnExit() override;
    void OnPause() override {}
    void OnResume() override {}

    void SoundOnOff(bool ison);
    void SnakeOnOff(bool ison);

    // What the developer buttons do (bound by name in Awake).
    void LevelUp();
    void LevelDown();
    void AddMoneyCheat();
    // Every lottery-only skin owned, and the skin catalogue saved.
    void GrantLotterySkins();
    void ClearAllData();
    void PlaySpecialLevel();
    void RestorePurchases();

    bool isinit = false;

private:
    void Init();
    void FindParts();
    void BindDeveloperControls();
    void BindToggle(const char* path, engine::ReactiveProperty<bool>& flag, bool startsOff);
    void BindSwitches();
    void RebuildSpeedText();

    engine::Subscription speedWatch_;
};
