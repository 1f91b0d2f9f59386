/*
 * Switches one matchmaking card between waiting and filled, and stands a level character at the
 * card's point. Both state setters run Init first, so a card works whichever is called first, and
 * the child lookups happen once.
 */
#include "ui/matchmaking/SearchHuman.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/common/ScreenParts.h"

void SearchHuman::Init() {
    if (isinit) return;
    isinit = true;
    Wait = screen::Child(*this, "Wait");
    Has = screen::Child(*this, "Has");
    ismeSprite = screen::Child(*this, "Has/isme");
    modelPoint = screen::Child(*this, "modelPoint");
    name_Text = screen::Part<engine::ui::Text>(*this, "Has/id_image/id");
    name_Image = screen::Part<engine::ui::Image>(*this, "Has/id_image/country");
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
    if (name_Text) name_Text->text = std::string(name);
    if (name_Image) {
        name_Image->sprite = std::string(flagSprite);
        screen::SetShown(name_Image.Get(), !flagSprite.empty());
    }
    // Without a character the card still shows its name and flag.
    if (!human) return;
    human->transform().SetRotation(engine::Quaternion::Euler(euler));
    const engine::Vector3 point = modelPoint ? modelPoint->transform().position() : transform().position();
    // SearchingUI::PlaceSlots adds the same kStandBack to the point, so the two cancel out and the
    // character lands on the spot computed there.
    human->transform().SetPosition(point - engine::Vector3{0, 0, kStandBack});
}

bool SearchHuman::IsHas() const { return Has && Has->activeSelf(); }
// The mark keeps its own active flag when the card goes back to waiting, so IsHas has to be
// checked too.
bool SearchHuman::IsMe() const { return IsHas() && ismeSprite && ismeSprite->activeSelf(); }
