/*
 * Runs the settings card and its developer panel by tying buttons and toggles to shared settings
 * and debug flags. The first OnEnter calls Init, which must find the parts before the two Bind
 * steps use them; later entries only show the card and animate it. Presses then write to
 * GameSetting, DebugSettings or the level, and subscriptions carry changes of the flags back to
 * the toggles and texts. OnExit shrinks the card and hides the panel only when the animation is
 * done.
 */
#include "ui/settings/SceneSettingUI.h"

#include <algorithm>
#include <string>

#include "foundation/settings/DebugErase.h"
#include "foundation/settings/GameSetting.h"
#include "match/characters/HumanBase.h"
#include "match/characters/PlayerControl.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/schedule/Tweens.h"
#include "platform/services/Purchases.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progression/levels/LevelSetting.h"
#include "progression/models/SkinDataMgr.h"
#include "services/SDKInit.h"
#include "ui/common/CurrentLevel.h"
#include "ui/common/ScreenParts.h"
#include "ui/menu/SceneMainUI.h"
#include "ui/panels/UIPanelManager.h"
#include "ui/popups/GDPRView.h"
#include "ui/services/AdRequests.h"

namespace {
constexpr float kGrowSeconds = 0.3f;
constexpr float kShrinkSeconds = 0.2f;
constexpr int kGroupToggles = 4;
constexpr float kCardShiftForDebug = 290;

// A name without a registered panel is ignored.
void EnterPanel(const char* name) {
    if (BasePanel* panel = UIPanelManager::Instance().GetPanel(name)) panel->OnEnter();
}
}  // namespace

// The panel is spawned hidden, so its set-up runs when it is first entered.
void SceneSettingUI::Init() {
    // OnEnter runs at every opening; without this guard each one would wire the buttons and
    // subscribe again.
    if (isinit) return;
    isinit = true;
    FindParts();
    BindDeveloperControls();
    BindSwitches();
}

void SceneSettingUI::FindParts() {
    others = screen::Child(*this, "Others");
    soundOn = screen::Child(*this, "Others/soundOn");
    soundOff = screen::Child(*this, "Others/soundOff");
    snakeOn = screen::Child(*this, "Others/snakeOn");
    snakeOff = screen::Child(*this, "Others/snakeOff");
    closeBtn = screen::Child(*this, "Others/closeBtn");
    privacyBtn = screen::Child(*this, "Others/privacy");
    Restore = screen::Child(*this, "Others/Restore");
    DebugPanel = screen::Child(*this, "Others/DebugPanel");
    ToggleGroup1 = screen::Child(*this, "Others/DebugPanel/ToggleGroup1");
    speedText = screen::Part<engine::ui::Text>(*this, "Others/DebugPanel/speedText");
    levelText = screen::Part<engine::ui::Text>(*this, "Others/DebugPanel/Level");
    // The list is static and outlives a single panel, so entries of an earlier one are dropped
    // before it is filled.
    toggles.clear();
    if (!ToggleGroup1.IsEmpty()) {
        const auto& children = ToggleGroup1->transform().children();
        // Takes the first four children at most; a group with two children gives two entries.
        for (int i = 0; i < std::min<int>(kGroupToggles, static_cast<int>(children.size())); ++i)
            toggles.emplace_back(children[i]->gameObject().GetComponent<engine::ui::Toggle>());
    }
}

// Ties a toggle to a flag, from the toggle to the flag only. The starting state is set before
// subscribing: either the flag's present value is shown, or with startsOff both are forced to
// false. The callback keeps a reference to the flag, so the flag must outlive the subscription;
// the ones passed here are static. When the toggle is missing, the flag is left untouched, even
// with startsOff.
void SceneSettingUI::BindToggle(const char* path, engine::ReactiveProperty<bool>& flag, bool startsOff) {
    auto* toggle = screen::Part<engine::ui::Toggle>(*this, std::string("Others/DebugPanel/") + path);
    if (!toggle) return;
    toggle->isOn.SetValue(startsOff ? false : flag.Value());
    if (startsOff) flag.SetValue(false);
    Own(toggle->onValueChanged.Subscribe([&flag](bool on) { flag.SetValue(on); }));
}

void SceneSettingUI::BindDeveloperControls() {
    const std::string dev = "Others/DebugPanel/";
    screen::WireButton(*this, dev + "Scenes", [this] { PlaySpecialLevel(); });
    BindToggle("JoyStick", JoyStick, false);
    BindToggle("OtherColor", OtherColor, true);
    BindToggle("Blood", _Blood, false);
    BindToggle("View", View, true);
    BindToggle("TopDown", TopDown, true);
    // The two camera modes exclude each other; the View toggle also follows the flag (the
    // killer reveal turns the view off).
    auto* viewToggle = screen::Part<engine::ui::Toggle>(*this, dev + "View");
    auto* topDownToggle = screen::Part<engine::ui::Toggle>(*this, dev + "TopDown");
    // The callbacks hold handles and test them before use, since a toggle may be destroyed before
    // the subscription ends.
    engine::Handle<engine::ui::Toggle> viewHandle(viewToggle), topDownHandle(topDownToggle);
    // Only a true value switches the other mode off, so both can be off together. With TopDown on,
    // setting View to true ticks the View toggle, unticks the other one and sets TopDown to false;
    // the TopDown callback then leaves View alone.
    Own(View.Subscribe([viewHandle, topDownHandle](bool on) {
        if (viewHandle) viewHandle->isOn.SetValue(on);
        if (on && topDownHandle) topDownHandle->isOn.SetValue(false);
        if (on) TopDown.SetValue(false);
    }));
    Own(TopDown.Subscribe([viewHandle, topDownHandle](bool on) {
        if (topDownHandle) topDownHandle->isOn.SetValue(on);
        if (on) View.SetValue(false);
    }));
    screen::WireButton(*this, dev + "Weapons", [this] { GrantLotterySkins(); });
    screen::WireButton(*this, dev + "AddMoney", [this] { AddMoneyCheat(); });
    screen::WireButton(*this, dev + "ClearAll", [this] { ClearAllData(); });
    screen::WireButton(*this, dev + "GreenScreen", [] { DebugSettings::IsClearBG.SetValue(!DebugSettings::IsClearBG.Value()); });
    // This button only turns the mode on; a second press changes nothing.
    screen::WireButton(*this, dev + "NoAds", [] { SDKInit::IsDebug = true; });
    screen::WireButton(*this, dev + "Add", [this] { LevelUp(); });
    screen::WireButton(*this, dev + "Sub", [this] { LevelDown(); });
    engine::Handle<engine::ui::Text> level = levelText;
    Own(LevelSetting::Level().Property.Subscribe([level](int value) {
        if (level) level->text = std::to_string(value);
    }));
    engine::Handle<engine::GameObject> panel = DebugPanel;
    engine::Handle<engine::ui::RectTransform> card(others ? others->GetComponent<engine::ui::RectTransform>() : nullptr);
    Own(OpenDebug.Subscribe([panel, card](bool open) {
        screen::SetShown(panel.Get(), open);
        // The card moves 290 units to the left when the panel opens and returns to 0 when it
        // closes.
        if (card) card->anchoredPosition.x = open ? -kCardShiftForDebug : 0;  // room for the panel beside it
    }));
}

void SceneSettingUI::BindSwitches() {
    // The stored values are passed through the same setters the buttons use, which also rewrites
    // them as plain on or off: a volume of 0.95 becomes 1, one of 0.5 becomes 0. For vibration,
    // only a stored 1 counts as on.
    SoundOnOff(GameSetting::Sound().Value() >= kSoundOnFrom);
    SnakeOnOff(GameSetting::VibrationOn().Value() == 1);
    // The visible button shows the present state, so pressing soundOn switches the sound off and
    // brings up soundOff in its place. The vibration pair works the same way.
    screen::WireButton(*this, "Others/soundOn", [this] { SoundOnOff(false); });
    screen::WireButton(*this, "Others/soundOff", [this] { SoundOnOff(true); });
    screen::WireButton(*this, "Others/snakeOn", [this] { SnakeOnOff(false); });
    screen::WireButton(*this, "Others/snakeOff", [this] { SnakeOnOff(true); });
    screen::WireButton(*this, "Others/closeBtn", [this] { OnExit(); });
    screen::WireButton(*this, "Others/privacy", [] {
        if (GDPRView* consent = GDPRView::Instance.Get()) consent->Show(3, true);
    });
    engine::Handle<engine::GameObject> privacy = privacyBtn;
    Own(SDKInit::isGDPR().Subscribe([privacy](bool applies) { screen::SetShown(privacy.Get(), applies); }));
    screen::WireButton(*this, "Others/name", [] { EnterPanel("UserNamePanel"); });
    screen::WireButton(*this, "Others/connect", [] { EnterPanel("ConnectUsUI"); });
    screen::SetShown(Restore.Get(), false);
    screen::WireButton(*this, "Others/Restore", [this] { RestorePurchases(); });
}

// Stores the volume and swaps the two buttons together, so that exactly one of them is meant to be
// visible.
void SceneSettingUI::SoundOnOff(bool ison) {
    GameSetting::Sound().SetValue(ison ? 1.0f : 0.0f);
    screen::SetShown(soundOn.Get(), ison);
    screen::SetShown(soundOff.Get(), !ison);
}

void SceneSettingUI::SnakeOnOff(bool ison) {
    GameSetting::VibrationOn().SetValue(ison ? 1 : 0);
    screen::SetShown(snakeOn.Get(), ison);
    screen::SetShown(snakeOff.Get(), !ison);
}

// Both steps stop at the limits: up from 9999 stays at 9999, and down from 1 stays at 1.
void SceneSettingUI::LevelUp() { SetCurrentLevel(std::min(CurrentLevel() + 1, kHighestLevel)); }
void SceneSettingUI::LevelDown() { SetCurrentLevel(std::clamp(CurrentLevel() - 1, 1, kHighestLevel)); }

// Sets fixed balances and does not add to them, so a second press has no further effect and a
// higher gem balance drops to 5000.
void SceneSettingUI::AddMoneyCheat() {
    GameSetting::Money().SetValue(kCheatCoins);
    GameSetting::Coin().SetValue(kCheatGems);
}

void SceneSettingUI::GrantLotterySkins() {
    SkinDataMgr* skins = SkinDataMgr::Instance();
    // The entries are changed in place through the reference, and the save after the loop writes
    // them out once.
    for (SkinInfo& skin : skins->skinStore.LuckySkinStore) skin.haveGot = true;
    skins->SaveSkinStoreInfo();
    engine::log::Writef("debug: every lottery skin owned (%zu)", skins->skinStore.LuckySkinStore.size());
}

void SceneSettingUI::ClearAllData() {
    // Both erasures come before the quit request. Unlike clipboard code 6, this also calls for the
    // save file to be deleted.
    DebugErase::ErasePreferences();
    DebugErase::DeleteSaveFile();
    engine::application::RequestQuit();
}

void SceneSettingUI::PlaySpecialLevel() {
    // The level is swapped only for the duration of the load. A player at level 12 is set to 31,
    // LoadCurrentLevel runs, and 12 is put back, so the special match does not cost the player
    // their place. The load has to pick up the level before it returns.
    const int remembered = CurrentLevel();
    SetCurrentLevel(kSpecialLevel);
    OnExit();  // the settings card does not stay over the match
    if (SceneMainUI* menu = SceneMainUI::Instance()) menu->Hide();
    ShowBanner();
    LoadCurrentLevel();
    SetCurrentLevel(remembered);
}

// Restores earlier purchases once per install: each restored pack pays its gems again and
// removes the interstitials.
void SceneSettingUI::RestorePurchases() {
    if (SDKInit::NOADS().Value() == 1) return;
    // The flag tested above is set inside the loop, so a failed restore, or a successful one that
    // finds nothing, leaves the player free to try again. Gems add up over the products: packs of
    // 100 and 300 raise the balance by 400.
    engine::Purchases().Restore([](bool success, const std::vector<const engine::Product*>& restored) {
        if (!success) return;
        for (const engine::Product* product : restored) {
            engine::log::Writef("恢复内购+ %d", product->gems);
            SDKInit::NOADS().SetValue(1);
            GameSetting::Coin().SetValue(GameSetting::Coin().Value() + product->gems);
        }
    });
}

void SceneSettingUI::OnEnter() {
    Init();
    // Over the menu's tab screens, which share its canvas.
    transform().SetAsLastSibling();
    Show();
    if (!others.IsEmpty()) {
        // A shrink still running from OnExit would work against the growth and hide the panel at
        // its end, so it is stopped first. The card then grows from nothing to full size in 0.3 s.
        engine::KillTweensOf(others->Id());
        others->transform().SetLocalScale({0, 0, 1});
        engine::DoScale(others->transform(), {1, 1, 1}, kGrowSeconds).SetEase(engine::Ease::InOutQuad);
    }
    // Assigned to a member because this runs at every entry: the new subscription takes the place
    // of the previous one. The speeds are listed only when the menu exists and its index is
    // negative.
    speedWatch_ = OpenDebug.Subscribe([this](bool open) {
        SceneMainUI* menu = SceneMainUI::Instance();
        if (open && menu && menu->index.Value() < 0) RebuildSpeedText();
    });
}

// Writes one line for each character found, labelled MySpeed for a PlayerControl and AISpeed for
// the others, then the test group as the last line. The figures are those of the moment of the
// call and do not follow later changes.
void SceneSettingUI::RebuildSpeedText() {
    if (speedText.IsEmpty()) return;
    std::vector<HumanBase*> characters;
    world().FindObjectsOfType(characters);
    std::string lines;
    for (HumanBase* character : characters) {
        lines += dynamic_cast<PlayerControl*>(character) ? "MySpeed" : "AISpeed";
        lines += std::to_string(character->SideSpeed()) + "\n";
    }
    lines += "ABTest  " + SDKInit::GroupStr();
    speedText->text = lines;
}

// Without a card there is nothing to animate and the panel hides at once. Otherwise Hide waits for
// the 0.2 s shrink, so the panel is still showing when this returns, as it is when
// PlaySpecialLevel goes on to load.
void SceneSettingUI::OnExit() {
    if (others.IsEmpty()) return Hide();
    engine::KillTweensOf(others->Id());
    // The panel may be destroyed while the shrink runs, for instance by a level load, so the
    // completion goes through a handle and not through this.
    engine::Handle<SceneSettingUI> self(this);
    engine::DoScale(others->transform(), {0, 0, 1}, kShrinkSeconds)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([self] {
            if (self) self->Hide();
        });
}
