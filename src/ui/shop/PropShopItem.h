#pragma once
// One prop tile of the shop: the kind's icon, name, description, price and the player's
// stock. Its buy button spends the price (coins in the Chinese edition, gems otherwise) for
// 2 of the kind; a short balance does nothing. A press on the tile hides its description.
#include <string>

#include "match/characters/PropType.h"
#include "platform/core/Handle.h"
#include "platform/ui/Selectable.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class PropShopItem : public engine::ui::PointerHandler {
public:
    static constexpr int kUnitsPerPurchase = 2;

    // ---- editor values ----
    std::string propName;  // the kind sold: "Epinephrine" ... "InvisibleCloak"
    engine::Handle<engine::GameObject> Information;

    // ---- parts ----
    engine::Handle<engine::ui::Text> TitleText, numShowText, informationText, buyText;
    engine::Handle<engine::ui::Image> PropShow;
    engine::Handle<engine::ui::Button> buyButton;
    engine::Handle<engine::GameObject> HaveGotShow;
    int costCoinNum = 0;
    PropType kind = PropType::Epinephrine;

    // Buys 2 of the kind when the balance covers the price; false when it does not.
    bool Buy();
    void HaveNumShow();

    void Awake() override;
    void OnEnable() override;
    void OnPointerClick(const engine::PointerEvent& e) override;
};

bool PropTypeFromName(std::string_view name, PropType& out);
