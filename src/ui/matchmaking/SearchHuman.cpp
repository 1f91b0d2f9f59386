/*
 * Switches a slot between its waiting and filled looks, and poses the character given for it. Both
 * setters run Init first, which finds the child objects and records the name's original layout;
 * later layouts start from that record. The state is not stored separately: the queries read it
 * from which objects are active.
 */
#include "ui/matchmaking/SearchHuman.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/common/FitText.h"
#include "ui/common/ScreenParts.h"

void SearchHuman::Init() {
    if (isinit) return;
    // Must run once only: a second pass would record a name already shrunk or centred as the
    // original layout.
    isinit = true;
    Wait = screen::Child(*this, "Wait");
    Has = screen::Child(*this, "Has");
    ismeSprite = screen::Child(*this, "Has/isme");
    modelPoint = screen::Child(*this, "modelPoint");
    name_Text = screen::Part<engine::ui::Text>(*this, "Has/id_image/id");
    name_Image = screen::Part<engine::ui::Image>(*this, "Has/id_image/country");
    if (!name_Text) return;
    nameSize_ = name_Text->fontSize;
    nameAlignment_ = name_Text->alignment;
    if (auto* rect = name_Text->gameObject().GetComponent<engine::ui::RectTransform>()) {
        nameX_ = rect->anchoredPosition.x;
        nameWidth_ = rect->sizeDelta.x;
    }
}

// The caller must have checked name_Text. A recorded width of 0 or less leaves the name's layout
// and size untouched.
void SearchHuman::LayOutName(bool besideFlag) {
    auto* rect = name_Text->gameObject().GetComponent<engine::ui::RectTransform>();
    engine::Transform* plateObject = name_Text->transform().parent();
    auto* plate = plateObject ? plateObject->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect || !plate || nameWidth_ <= 0) return;
    if (besideFlag) {
        rect->anchoredPosition.x = nameX_;
        rect->sizeDelta.x = nameWidth_;
        name_Text->alignment = nameAlignment_;
    } else {
        // On a plate 200 wide the name sits at x 100 and gets 176, a margin of 12 at each end.
        rect->anchoredPosition.x = plate->sizeDelta.x * 0.5f;
        rect->sizeDelta.x = plate->sizeDelta.x - 2 * kNameMargin;
        name_Text->alignment = engine::ui::TextAnchor::MiddleCenter;
    }
    // Passes the recorded size, since the current fontSize may still be reduced from an earlier
    // long name.
    FitTextToWidth(*name_Text, rect->sizeDelta.x, nameSize_, kSmallestName);
}

void SearchHuman::SetWaitState() {
    Init();
    screen::SetShown(Wait.Get(), true);
    screen::SetShown(Has.Get(), false);
}

void SearchHuman::SetHasState(std::string_view name, std::string_view flagSprite, bool isme, engine::GameObject* human,
                              engine::Vector3 euler) {
    Init();
    screen::SetShown(Has.Get(), true);
    screen::SetShown(Wait.Get(), false);
    screen::SetShown(ismeSprite.Get(), isme);
    if (name_Image) {
        name_Image->sprite = std::string(flagSprite);
        screen::SetShown(name_Image.Get(), !flagSprite.empty());
    }
    if (name_Text) {
        // The text goes in before the layout, which fits the size to it.
        name_Text->text = std::string(name);
        LayOutName(!flagSprite.empty());
    }
    // Without a character the slot still shows its name and flag.
    if (!human) return;
    human->transform().SetRotation(engine::Quaternion::Euler(euler));
    const engine::Vector3 point = modelPoint ? modelPoint->transform().position() : transform().position();
    // Cancels the kStandBack that SearchingUI::PlaceSlots adds to modelPoint's z, so the character
    // lands on the stage point itself.
    human->transform().SetPosition(point - engine::Vector3{0, 0, kStandBack});
}

bool SearchHuman::IsHas() const { return Has && Has->activeSelf(); }
// SetWaitState hides Has but leaves the mark's own active flag as it was, so IsHas must be asked
// first.
bool SearchHuman::IsMe() const { return IsHas() && ismeSprite && ismeSprite->activeSelf(); }
