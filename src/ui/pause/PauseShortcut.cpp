/*
 * Checks each frame for a pause key or lost focus and opens or closes the pause panel. While the
 * match is paused, Update only looks for the closing key; otherwise it finds the match, tests
 * CanPause and hands the reason to Pause, which pauses the match before pushing the panel.
 */
#include "ui/pause/PauseShortcut.h"

#include "match/controller/GameManager.h"
#include "match/controller/MatchPause.h"
#include "match/controller/MatchPuppet.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "ui/menu/SceneMainUI.h"
#include "ui/panels/UIPanelManager.h"
#include "ui/pause/PausePanelUI.h"

namespace {
constexpr float kRunningMatch = 0.01f;
}  // namespace

GameManager* PauseShortcut::Match() {
    // The world is searched only while the handle is empty, not in each frame of a match.
    if (match_.IsEmpty()) match_ = world().FindObjectOfType<GameManager>();
    return match_.Get();
}

// The key that asks for the pause this frame, by name; nullptr when none.
const char* PauseShortcut::PauseKeyPressed() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) return "Esc";
    if (engine::Input::GetKeyDown(engine::Key::P)) return "P";
    if (engine::Input::GetPadButtonDown(engine::PadButton::Start)) return "pad Start";
    return nullptr;
}

bool PauseShortcut::CanPause(const GameManager* match) {
    // An online match plays on at its host: nothing here can stop it.
    if (!match || MatchPause::Paused() || SceneMainUI::IsShow || match_puppet::Active()) return false;
    if (GameManager::isWin || GameManager::isDead) return false;
    // A time scale of 0 means that something else already holds the game, such as the consent
    // view.
    if (match->world().time().timeScale <= 0) return false;
    const std::string_view top = UIPanelManager::Instance().TopName();
    return top == UIPanelType::GamePanel || top == UIPanelType::TapToPlay;
}

void PauseShortcut::Pause(GameManager& match, const char* reason) {
    MatchPause::Pause(match, reason);
    UIPanelManager::Instance().PushPanel(PausePanelUI::kPanelName);
}

void PauseShortcut::Update() {
    const char* key = PauseKeyPressed();
    if (MatchPause::Paused()) {
        UIPanelManager& panels = UIPanelManager::Instance();
        // When another panel covers the pause panel, the key does nothing.
        if (key && panels.TopName() == PausePanelUI::kPanelName) panels.PopPanel();
        return;
    }
    GameManager* match = Match();
    if (!CanPause(match)) return;
    if (key) {
        Pause(*match, key);
        return;
    }
    // A key can pause a match whose Speed is 0, but lost focus needs a Speed above 0.01.
    if (engine::Input::focusLostThisFrame() && GameManager::Speed > kRunningMatch) Pause(*match, "focus lost");
}
