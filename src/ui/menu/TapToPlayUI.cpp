/*
 * Waits for one tap while the menu is hidden, then continues the match and closes the prompt;
 * isListener, set on entering and cleared on leaving, gates the check made each frame.
 */
#include "ui/menu/TapToPlayUI.h"

#include "match/controller/GameManager.h"
#include "match/controller/MatchPause.h"
#include "match/controller/MatchPuppet.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "ui/common/TapKeys.h"
#include "ui/menu/SceneMainUI.h"
#include "ui/panels/UIPanelManager.h"

void TapToPlayUI::OnEnter() {
    Show();
    isListener = true;
}

void TapToPlayUI::OnExit() {
    Hide();
    isListener = false;
}

void TapToPlayUI::Update() {
    // An online match starts when its host starts it, not at a tap here.
    if (!isListener || SceneMainUI::IsShow || MatchPause::Paused() || match_puppet::Active()) return;
    const bool tapped = engine::Input::pointerPressedThisFrame() && !engine::Input::pointerClaimed();
    if (!tapped && !TapKeyPressed()) return;
    if (GameManager* match = world().FindObjectOfType<GameManager>()) match->GameContinue();
    // PopPanel takes whatever is on top; the Paused() test above keeps a tap from removing a pause
    // panel that lies over this prompt.
    UIPanelManager::Instance().PopPanel();
    isListener = false;
}
