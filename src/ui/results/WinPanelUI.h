#pragma once
// The win screen ("WinPanel"): the level, the tally of the player's deeds with their coins,
// a button that doubles the coins for a rewarded video, and after a moment the ways out:
// play again, the next level, or (on level 3 only) the upgrade screen. The coins are
// credited when the player leaves, counted up on the counter over 0.75 s; after the doubled
// reward the exit credits nothing more.
#include <functional>

#include "platform/core/Handle.h"
#include "ui/results/ResultsPanel.h"
#include "ui/results/GameOverShowText.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

class WinPanelUI : public ResultsPanel {
public:
    static constexpr float kCountSeconds = 0.75f;
    static constexpr int kUpgradeOnlyLevel = 3;

    TheStr str;

    void OnEnter() override;
    void Update() override;

    // Counts `value` coins onto the balance, then runs `ac`.
    void AddMoneyAnimation(int value, std::function<void()> ac);
    int GetMoney() const;

    void OndoubleBtnClicked();
    void OnPlayAgainClicked();
    void OnNextLevelClicked();
    void OnUpgradeClicked();

    bool isAnim = false;
    bool isClickDoubleBtn = false;

private:
    void Init();

    bool isInit = false;
    engine::Handle<engine::ui::Text> text_level;
    engine::Handle<engine::GameObject> doubleBtn, playAgain, nextLevel, upgrade, victory;
    GameOverShowText gameOverShowText;
    // The coin count running now.
    int animBase_ = 0, animValue_ = 0;
    float animElapsed_ = 0, animDuration_ = 0;
    std::function<void()> animDone_;
};
