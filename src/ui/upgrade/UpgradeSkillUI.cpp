/*
 * Fills the skill panel from a ModelMessage. Awake looks up the parts, and SetSkillStringData then
 * writes the texts in the edition's language and picks the background.
 */
#include "ui/upgrade/UpgradeSkillUI.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/rosters/RosterCatalogue.h"
#include "ui/common/Edition.h"
#include "ui/common/ScreenParts.h"

void UpgradeSkillUI::Awake() {
    skillImage_ = screen::Part<engine::ui::Image>(*this, "skillImage");
    playerName_ = screen::Part<engine::ui::Text>(*this, "playerName");
    skillName_ = screen::Part<engine::ui::Text>(*this, "skillName");
    skillLabel_ = screen::Part<engine::ui::Text>(*this, "SkillLabel");
    withIcon_ = screen::Child(*this, "skillBG1");
    withoutIcon_ = screen::Child(*this, "skillBG2");
}

void UpgradeSkillUI::SetSkillStringData(const ModelMessage& msg) {
    const bool chinese = IsChineseEdition();
    // An empty sprite name means the skill has no icon: the image is hidden and the second
    // background replaces the first, so the two are not shown together.
    const bool hasIcon = !msg.sprite.empty();
    if (engine::ui::Image* icon = skillImage_.Get()) icon->sprite = hasIcon ? msg.sprite : "";
    screen::SetShown(skillImage_.Get(), hasIcon);
    screen::SetShown(withIcon_.Get(), hasIcon);
    screen::SetShown(withoutIcon_.Get(), !hasIcon);
    if (engine::ui::Text* t = playerName_.Get()) t->text = msg.Name(chinese);
    if (engine::ui::Text* t = skillName_.Get()) t->text = msg.SkillName(chinese);
    if (engine::ui::Text* t = skillLabel_.Get()) t->text = msg.Describe(chinese);
}
