/*
 * Holds what both result screens lean on: pausing and resuming under a popup, the handle to the
 * finished match, the input switch, the tap key and the replay button. A derived screen calls
 * FindMatch on entry and reads currentMatch afterwards; it calls WireWatchAgain once and
 * ShowWatchAgain each frame.
 */
#include "ui/results/ResultsPanel.h"

#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ServiceOverlays.h"
#include "ui/common/ScreenParts.h"
#include "ui/common/TapKeys.h"
#include "ui/results/WatchAgain.h"

void ResultsPanel::OnPause() {
    Hide();
    SetInput(false);
}

void ResultsPanel::OnResume() {
    Show();
    // Runs the derived screen's own entry, so its timers, texts and match handle are set up afresh
    // and not continued from before the pause.
    OnEnter();
    SetInput(true);
}

GameManager* ResultsPanel::FindMatch() {
    match_ = world().FindObjectOfType<GameManager>();
    return match_.Get();
}

GameManager* ResultsPanel::currentMatch() const { return match_.Get(); }

void ResultsPanel::SetInput(bool on) {
    if (!canvasGroup_) canvasGroup_ = gameObject().GetComponent<engine::ui::CanvasGroup>();
    if (engine::ui::CanvasGroup* g = canvasGroup_.Get()) g->interactable = on;
}

// Without a player the answer is false, so the screens fall back to the survivor's version.
bool ResultsPanel::PlayerIsKiller() {
    HumanBase* player = GameManager::Player();
    return player && player->IsZombie();
}

void ResultsPanel::ClickOnTapKey(std::string_view path) {
    if (!TapKeyPressed()) return;
    // A screen whose canvas group was never found counts as taking input; the button's own checks
    // below still apply.
    if (engine::ui::CanvasGroup* g = canvasGroup_.Get(); g && !g->interactable) return;
    if (auto* overlays = world().FindObjectOfType<engine::ui::ServiceOverlays>(); overlays && overlays->adShowing()) return;
    engine::Transform* t = transform().Find(path);
    auto* button = t ? t->gameObject().GetComponent<engine::ui::Button>() : nullptr;
    // Fires the button's own click event, so the key runs the same handlers as a click.
    if (button && button->gameObject().activeInHierarchy() && button->IsInteractable()) button->onClick.OnNext();
}

void ResultsPanel::WireWatchAgain() {
    watchAgain_ = screen::Child(*this, "buttons/WatchAgain");
    screen::WireButton(*this, "buttons/WatchAgain", [] { WatchLastMatchAgain(); });
}

void ResultsPanel::ShowWatchAgain() {
    engine::GameObject* button = watchAgain_.Get();
    const bool offered = CanWatchAgain();
    // Acts only on a change, which keeps the per-frame call from logging each time. It compares
    // the button's own flag, since the state in the hierarchy would also read false under an
    // inactive parent.
    if (!button || button->activeSelf() == offered) return;
    button->SetActive(offered);
    if (offered) engine::log::Writef("results: %s offers to watch the match again", gameObject().name.c_str());
}
