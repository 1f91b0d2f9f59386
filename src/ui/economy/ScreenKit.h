#pragma once
// What the shop, lottery and achievement screens add to the screens' shared pieces
// (ScreenParts.h, Edition.h): parts found below another part, buttons wired for the screen's
// lifetime, texts, and rewarded videos that only report a grant.
#include <functional>
#include <string_view>

#include "ui/common/Edition.h"
#include "ui/common/ScreenParts.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace economy_ui {

using screen::Child;
using screen::Part;
using screen::Punch;
using screen::SetShown;
using ::IsChineseEdition;
using ::Tr;

// The object at `path` below `from` (a part of `owner`); nullptr (logged) when there is none.
engine::GameObject* Child(const engine::Component& owner, engine::GameObject* from, std::string_view path);

// Runs `onClick` on each click of `button` for as long as `owner` lives.
void OnClick(engine::Component& owner, engine::ui::Button* button, std::function<void()> onClick);

void SetText(engine::ui::Text* text, std::string_view value);

// A rewarded video for `placement`; `granted` runs once it has been watched to its end.
void ShowRewardedVideo(std::string_view placement, std::function<void()> granted);

}  // namespace economy_ui
