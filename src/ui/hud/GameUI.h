#pragma once
// The in-match HUD ("GamePanel"): the countdown to the killer's reveal, the match clock with
// its pulse in the last ten seconds and the extra-time button (30 more seconds for a
// rewarded video, once per match), one icon per survivor (in play, escaped or caught), one
// icon per switch the exit door still needs, and the prop buttons with a one-time guide.
//
// The panel is spawned once and reused by every match; each OnEnter finds the new match.
// Per frame it writes the clock's text only when its whole second changes and allocates
// nothing.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "ui/panels/BasePanel.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui
class ButtonProp;
class Door;
class GameManager;
class HumanBase;
class ZombieShowTimer;

class GameUI : public BasePanel {
public:
    static constexpr int kSurvivorIcons = 4;
    static constexpr float kExtraTimeSeconds = 30;
    static constexpr int kPropsFromLevel = 6;
    static constexpr int kExtraTimeAboveLevel = 2;

    // ---- editor values: sprite names ----
    std::string livePic = "HUD/SurvivorAlive";
    std::string deadPic = "HUD/SurvivorCaught";
    std::string btnSwitch1 = "HUD/SwitchNeeded";
    std::string btnSwitch2 = "HUD/SwitchDone";

    // The whole HUD content; the revive reward shows it again.
    static inline engine::Handle<engine::GameObject> Data;
    // Extra time was taken; the video is owed at the match's end.
    bool gameOverPlayAds = false;

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    void Update() override;
    // Leaves the event bus (also when its world ends without destroying it first).
    ~GameUI() override;

    void ShowLeftImage(int count);
    void ShowRightImage(int count);
    void UpdatePlayerData();
    void PropsShow();
    void PropsHide();
    void TakeExtraTime();

    // ---- event handlers ----
    void PlayerListener(HumanBase* human, HumanBase* help);
    void ListenerDoor(HumanBase* presser, ButtonProp* button);
    void ZombieShowFunc(HumanBase* killer);
    void PlayerGoOutListener(Door* door, HumanBase* character);
    void GameOverFunc();
    void KillerShowFunc(HumanBase* killer);

    // ---- read by tests ----
    // The clock text's colour and scale as last written.
    engine::Color clockColor() const;
    float clockScale() const;
    const std::string* clockText() const;

private:
    void Init();
    void UpdateRevealCountdown();
    void UpdateClock();
    void ShowClockWithoutKiller();
    void ShowSideCaption(bool playerIsKiller);
    void Record(const char* caption) const;
    void RunPropGuide(engine::GameObject* guided);
    int SwitchesNeeded() const;

    bool isInit = false;
    bool havePropGuide = false;
    int second = -1;
    engine::Color text_Time_baseColor = engine::Color::Black();
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::ui::Image> image_clrcleTime, time_circle_img;
    engine::Handle<engine::ui::Text> text_Time, time_circle_text;
    engine::Handle<engine::ui::Text> sideCaption;  // the player's side, shown at the reveal
    engine::Handle<engine::GameObject> TimeData, root, time_circle, survivorProps, zombieProps, HandRoot;
    std::array<engine::Handle<engine::ui::Image>, kSurvivorIcons> left_Image;
    std::array<engine::Handle<engine::ui::Image>, kSurvivorIcons> left_Exit;
    std::vector<engine::Handle<engine::ui::Image>> right_Image;
    engine::Handle<ZombieShowTimer> reveal_;
    engine::Handle<GameManager> match_;
    int revealSecondShown_ = -1;
    int level_ = 1;  // the level of this match, read once at entry
};
