#pragma once
// The play tab: the level caption, the pulsing play button and, from level 4, the two side
// buttons that buy the next match's side (the killer or a survivor) with a rewarded video.
#include "foundation/match_state/MatchState.h"
#include <string>

#include "platform/core/Handle.h"
#include "platform/reactive/Observable.h"
#include "ui/panels/BasePanel.h"

namespace engine::ui {
class Text;
}

class PlayUI : public BasePanel {
public:
    // Side bought for the next match: -1 none, 0 the killer, 1 a survivor. The next level's
    // set-up reads it and puts it back to -1.
    static engine::ReactiveProperty<int>& IsAdsSelect();
    // The match was started from the play button.
    static inline bool& IsTriggerPlayBtn = MatchState::Current().playButtonPressed;  // in the one MatchState

    // The Chinese edition's caption, followed directly by the level number (the international
    // edition's is "LEVEL " and the number).
    std::string LevelChinese = "关卡";

    void OnEnter() override;
    void OnExit() override;
    void Update() override;
    void ChangeAdsBtn(int value);

private:
    void InitA();
    void OnPlayClicked();
    void RefreshLevelText();
    bool SideButtonsOffered() const;

    bool isinit = false;
    engine::Handle<engine::ui::Text> level;
    engine::Handle<engine::GameObject> playBtn, title, achievementBtn;
    engine::Handle<engine::GameObject> leftSelectBtn, leftSelected, rightSelectBtn, rightSelected;
};
