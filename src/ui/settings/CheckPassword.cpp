/*
 * Polls the clipboard on a timer and turns a recognised code into a change of currency, level,
 * debug flags or saved preferences. Update drives CheckClipboard, which parses the text and hands
 * the code and its digit to Act. Start does the one-time work: it loads the marker that decides
 * OpenDebug, records the camera's colour and subscribes to IsClearBG, through which case 5 of Act
 * reaches ShowBackground.
 */
#include "ui/settings/CheckPassword.h"

#include <algorithm>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/DebugErase.h"
#include "foundation/settings/DebugSettings.h"
#include "foundation/settings/GameSetting.h"
#include "match/camera/EnterScene.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Resources.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/PlayerNotice.h"
#include "progression/levels/LevelSetting.h"
#include "services/SDKInit.h"
#include "ui/settings/ClipboardCode.h"
#include "ui/settings/DebugCodes.h"

namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Saturates at both ends: 60000 + 50000 stops at 99999, and 30000 - 50000 stops at 0.
void ChangeCurrency(IntProperty& currency, int by) {
    currency.SetValue(std::clamp(currency.Value() + by, 0, CheckPassword::kCurrencyMax));
}

engine::Camera* BackgroundCamera() {
    if (!EnterScene::cameraData.IsEmpty()) return EnterScene::cameraData.Get();
    return engine::World::Current().FindObjectOfType<engine::Camera>();
}

}  // namespace

// An empty marker is ruled out first, otherwise a blank file would match when no marker was
// loaded.
bool MarkerOpensDebug(std::string_view fileText, std::string_view marker) {
    return !marker.empty() && Trimmed(fileText) == marker;
}

void CheckPassword::Awake() {
    checkT = MyTimer(kCheckSeconds);
    DebugSettings::IsClearBG.SetValue(false);
}

void CheckPassword::LoadConfig() { StartRoutine(DoLoad(kMarkerFile)); }

// The marker file is read from the packaged assets; on a phone this is an asynchronous
// request, here the read is immediate but the routine keeps the same shape.
engine::Routine CheckPassword::DoLoad(std::string path) {
    const std::optional<std::string> text = engine::resources::LoadText(path);
    // Written in either case, so a missing file or a mismatch sets the flag to false.
    DebugSettings::OpenDebug.SetValue(text && MarkerOpensDebug(*text, DebugCodes::Loaded().marker));
    co_return;
}

void CheckPassword::Start() {
    LoadConfig();
    // The colour is recorded before the subscription below, because ShowBackground does nothing
    // until it has a colour to go back to.
    if (engine::Camera* camera = BackgroundCamera()) {
        _bgColor = camera->backgroundColor;
        haveBgColor_ = true;
    }
    clearBgWatch_ = DebugSettings::IsClearBG.Subscribe([this](const bool& clear) { ShowBackground(clear); });
    if (!debugObj.IsEmpty()) debugObj->SetActive(false);
    engine::log::SetEnabled(false);
}

void CheckPassword::ShowBackground(bool clear) {
    if (!haveBgColor_) return;
    if (engine::Camera* camera = BackgroundCamera()) camera->backgroundColor = clear ? engine::Color::Black() : _bgColor;
}

void CheckPassword::Update() {
    checkT.OnUpdate(world().time().deltaTime);
    if (!checkT.IsFinish) return;
    checkT.ReStart();
    CheckClipboard();
}

void CheckPassword::CheckClipboard() {
    // Another program (a web page after a click) can write the clipboard while the game is in
    // the background: only what is there while the game has the focus counts.
    if (!engine::Input::clipboardPlayerOwned()) return;
    const std::string text = engine::Input::clipboardText();
    const std::optional<ClipboardCode> found = ParseClipboardCode(text, DebugCodes::Loaded().codes);
    if (!found) return;
    // Cleared before acting, or the same code would run again at the next check 0.2 s later; case
    // 5 would then keep flipping the background.
    engine::Input::SetClipboardText("");
    Act(found->code, found->argument);
}

// The code alone must not wipe a player's progress: the player confirms on screen first.
void CheckPassword::AskBeforeErasing() {
    // The answer arrives through a callback that captures nothing, so it does not depend on this
    // component still being alive. The erasing is done before the quit is requested.
    engine::AskPlayer(kEraseQuestion, kEraseAnswer, [](bool erase) {
        if (!erase) return engine::log::Write("debug: erasing refused");
        engine::log::Write("debug: every preference erased");
        DebugErase::ErasePreferences();
        engine::application::RequestQuit();
    });
}

void CheckPassword::Act(int code, int argument) {
    switch (code) {
        case 1: {
            const int by = argument != 0 ? kCurrencyStep : -kCurrencyStep;
            ChangeCurrency(GameSetting::Money(), by);
            ChangeCurrency(GameSetting::Coin(), by);
            break;
        }
        case 2:
            // The argument is a digit from 0 to 9, so this raises the level or leaves it: level 5
            // with argument 3 gives 8.
            LevelSetting::SetValue(LevelSetting::Value() + argument);
            break;
        case 3:
            EventCenter::Broadcast(GameEvents::FuckingABTest);
            break;
        case 4:
            if (!debugObj.IsEmpty()) debugObj->SetActive(argument != 0);
            engine::log::SetEnabled(argument != 0);
            break;
        case 5:
            DebugSettings::IsClearBG.SetValue(!DebugSettings::IsClearBG.Value());
            break;
        case 6:
            AskBeforeErasing();
            break;
        case 7:
            // The digit works the other way round from case 4: 0 turns the debug mode on, 1 to 9
            // turn it off.
            SDKInit::IsDebug = argument == 0;
            engine::log::Write(argument == 0 ? "已关闭广告功能" : "已开启广告功能");
            break;
        default:
            break;
    }
}
