/*
 * Turns the side buttons into writes to the stage's leftTeam and draws from a subscription to it.
 * The buttons never call Draw themselves, so a side change made elsewhere is shown the same way.
 */
#include "ui/upgrade/UpgradeTeamUI.h"

#include "platform/ui/Text.h"
#include "progression/upgrades/Model_Upgrade.h"
#include "ui/common/ScreenParts.h"

void UpgradeTeamUI::Start() {
    leftTrue_ = screen::Child(*this, "leftTrue");
    leftFalse_ = screen::Child(*this, "leftFalse");
    rightTrue_ = screen::Child(*this, "RightTrue");
    rightFalse_ = screen::Child(*this, "RightFalse");
    leftText_ = screen::Part<engine::ui::Text>(*this, "killerText");
    rightText_ = screen::Part<engine::ui::Text>(*this, "humanText");
    // The button handlers keep this pointer and use it unchecked, so the stage must exist before
    // Start and outlive the buttons.
    Model_Upgrade* stage = Model_Upgrade::Instance();
    screen::WireButton(*this, "leftFalse", [stage] { stage->leftTeam.SetValue(true); });
    screen::WireButton(*this, "RightFalse", [stage] { stage->leftTeam.SetValue(false); });
    Own(stage->leftTeam.Subscribe([this](const bool& left) { Draw(left); }));
}

void UpgradeTeamUI::Draw(bool leftTeam) {
    screen::SetShown(leftTrue_.Get(), leftTeam);
    screen::SetShown(leftFalse_.Get(), !leftTeam);
    screen::SetShown(rightTrue_.Get(), !leftTeam);
    screen::SetShown(rightFalse_.Get(), leftTeam);
    // True means the left side, the killers, so the captions swap colours together.
    if (engine::ui::Text* t = leftText_.Get()) t->color = leftTeam ? trueColor : falseColor;
    if (engine::ui::Text* t = rightText_.Get()) t->color = leftTeam ? falseColor : trueColor;
}
