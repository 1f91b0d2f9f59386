#pragma once
// One row of the achievement list: title, progress bar and "3 / 10", and the claim button,
// which is live (its mask hidden) once the rung's target is reached.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "progression/achievements/AchievementData.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class AchievementUI;

class AchievementItem : public engine::Component {
public:
    // The achievement shown; none: the row destroys itself when redrawn.
    bool hasAchievement = false;
    AchievementType achievementData = AchievementType::KillTarget;
    AchievementUI* parentUI = nullptr;

    engine::Handle<engine::ui::Image> slider;
    engine::Handle<engine::ui::Text> degreeText, titleText;
    engine::Handle<engine::ui::Button> buttonClaim;
    engine::Handle<engine::GameObject> claimMask;

    void UpdateAchievementUI();
    void OnButtonClick();

    void Awake() override;
};
