#pragma once
// The skill panel of the upgrade screen: the character's name, its skill's name, icon and
// description, on the background with an icon ("skillBG1") or without one ("skillBG2").
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
struct ModelMessage;

class UpgradeSkillUI : public engine::Component {
public:
    void Awake() override;
    void SetSkillStringData(const ModelMessage& msg);

private:
    engine::Handle<engine::ui::Image> skillImage_;
    engine::Handle<engine::ui::Text> playerName_, skillName_, skillLabel_;
    engine::Handle<engine::GameObject> withIcon_, withoutIcon_;
};
