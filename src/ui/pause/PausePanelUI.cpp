/*
 * Carries out the choices of the pause panel, from its buttons or from letter keys that call the
 * same handlers. Resume only pops the panel and lets OnExit end the pause; restart and menu call
 * MatchPause::Leave() first, pop, and then load the level or show the menu.
 */
#include "ui/pause/PausePanelUI.h"

#include "match/controller/GameManager.h"
#include "match/controller/MatchPause.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "ui/common/CurrentLevel.h"
#include "ui/common/ScreenParts.h"
#include "ui/hud/GameUI.h"
#include "ui/menu/SceneMainUI.h"
#include "ui/panels/UIPanelManager.h"

namespace {

// Takes the pause panel off the stack when it is on top.
void PopPauseIfOnTop() {
    UIPanelManager& panels = UIPanelManager::Instance();
    // Without the name test, a choice made while another panel is on top would pop that panel
    // instead.
    if (panels.TopName() == PausePanelUI::kPanelName) panels.PopPanel();
}

}  // namespace

void PausePanelUI::Init() {
    // The manager reuses a spawned panel, so OnEnter can run many times; the flag keeps the
    // buttons from being wired again at each entry.
    if (isInit_) return;
    isInit_ = true;
    screen::WireButton(*this, "Box/Resume", [this] { OnResumeClicked(); });
    screen::WireButton(*this, "Box/Restart", [this] { OnRestartClicked(); });
    screen::WireButton(*this, "Box/Menu", [this] { OnMenuClicked(); });
    screen::WireButton(*this, "Box/Quit", [this] { OnQuitClicked(); });
}

void PausePanelUI::OnEnter() {
    Init();
    Show();
    enteredOnFrame_ = world().time().frameCount;
    engine::log::Writef("panel: %s shown", kPanelName);
}

void PausePanelUI::OnExit() {
    Hide();
    if (GameManager* match = world().FindObjectOfType<GameManager>()) MatchPause::Resume(*match);
    MatchPause::Leave();
}

void PausePanelUI::Update() {
    // Keys are ignored in the frame that opened the panel, so a press from that frame cannot also
    // choose something here.
    if (world().time().frameCount == enteredOnFrame_) return;
    if (engine::Input::GetKeyDown(engine::Key::R)) OnRestartClicked();
    else if (engine::Input::GetKeyDown(engine::Key::M)) OnMenuClicked();
    else if (engine::Input::GetKeyDown(engine::Key::Q)) OnQuitClicked();
}

void PausePanelUI::OnResumeClicked() { PopPauseIfOnTop(); }

void PausePanelUI::OnRestartClicked() {
    engine::log::Writef("pause: the level starts again");
    // Leave() comes before the pop because popping runs OnExit, which calls MatchPause::Resume().
    MatchPause::Leave();
    PopPauseIfOnTop();
    LoadCurrentLevel();
}

// The match is dropped where it stands, frozen under the menu; the next Play loads the level
// afresh, so nothing of it counts.
void PausePanelUI::OnMenuClicked() {
    engine::log::Writef("pause: back to the main menu, the match counts for nothing");
    MatchPause::Leave();
    PopPauseIfOnTop();
    screen::SetShown(GameUI::Data.Get(), false);
    SceneMainUI::ShowOnTab(SceneMainUI::kPlay, false);
}

void PausePanelUI::OnQuitClicked() {
    engine::log::Writef("pause: quit");
    MatchPause::Leave();
    engine::application::RequestQuit();
}
