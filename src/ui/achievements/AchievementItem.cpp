/*
 * Draws one achievement row and handles its claim button. Awake finds the parts by path,
 * AchievementUI then sets the achievement, and UpdateAchievementUI reads the current numbers from
 * AchievementSystem. A successful claim goes back to the parent list, which hands out achievements
 * to rows afresh.
 */
#include "ui/achievements/AchievementItem.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/achievements/AchievementSystem.h"
#include "ui/achievements/AchievementUI.h"
#include "ui/economy/ScreenKit.h"

void AchievementItem::Awake() {
    slider = economy_ui::Part<engine::ui::Image>(*this, "Slider/Fill");
    degreeText = economy_ui::Part<engine::ui::Text>(*this, "Slider/DegreeText");
    titleText = economy_ui::Part<engine::ui::Text>(*this, "TitleText");
    buttonClaim = economy_ui::Part<engine::ui::Button>(*this, "ButtonClaim");
    claimMask = economy_ui::Child(*this, "ButtonClaim/Mask");
    economy_ui::OnClick(*this, buttonClaim.Get(), [this] { OnButtonClick(); });
}

void AchievementItem::UpdateAchievementUI() {
    const AchievementData* a = hasAchievement ? AchievementSystem::Instance()->Find(achievementData) : nullptr;
    // No entry means the row has nothing to show. The return is needed because everything below
    // reads the entry.
    if (!a) {
        world().Destroy(&gameObject());
        return;
    }
    const int target = a->CurTarget();
    if (engine::ui::Image* fill = slider.Get()) fill->fillAmount = a->CurDegree();
    economy_ui::SetText(degreeText.Get(), std::to_string(a->curNum) + " / " + std::to_string(target));
    economy_ui::SetText(titleText.Get(), a->TitleText());
    // With curNum 3 and target 10 the text is "3 / 10", the button is dead and the mask shows; at
    // 10 both flip.
    const bool reached = a->curNum >= target;
    if (engine::ui::Button* b = buttonClaim.Get()) b->interactable = reached;
    economy_ui::SetShown(claimMask.Get(), !reached);
}

void AchievementItem::OnButtonClick() {
    if (!hasAchievement) return;
    AchievementSystem* system = AchievementSystem::Instance();
    const AchievementSystem::ClaimResult result = system->Claim(achievementData);
    if (result == AchievementSystem::ClaimResult::NotFinished) return;
    // Without a parent, the cleared flag makes the redraw below destroy the row. With a parent,
    // SortAchievement sets it again on the rows it keeps.
    if (result == AchievementSystem::ClaimResult::LadderDone) hasAchievement = false;
    if (parentUI) parentUI->SortAchievement();
    else UpdateAchievementUI();
}
