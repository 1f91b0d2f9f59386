/*
 * Turns a stock and a cooldown ratio into the button's number and cover, and clicks into prop
 * uses. OnEnable loads the stock into num, a click passes it through Spend, which writes the
 * lowered count back, and PropIconShow redraws. The cover's image type carries the state: Simple
 * for an empty stock, Filled while Update may shrink it.
 */
#include "combat/props/PropUI.h"

#include <string>

#include "combat/props/PropsInformation.h"
#include "combat/props/PropsManager.h"
#include "match/controller/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void PropUI::Awake() {
    numText = gameObject().GetComponentInChildren<engine::ui::Text>(true);
    if (engine::Transform* mask = transform().Find("ShadowMask")) {
        shadowMask = mask->gameObject().GetComponent<engine::ui::Image>();
        mask->gameObject().SetActive(false);
    }
    button = gameObject().GetComponent<engine::ui::Button>();
    if (button) Own(button->onClick.Subscribe([this] { OnPropUIClick(); }));
}

void PropUI::OnEnable() {
    num = PropsManager::PropNum(propName);
    ShowIcon();
    PropIconShow();
}

void PropUI::ShowIcon() {
    engine::Transform* icon = transform().Find("Icon");
    auto* image = icon ? icon->gameObject().GetComponent<engine::ui::Image>() : nullptr;
    if (!image) return;
    // The catalogue's English name names the icon ("Trap" for the trap).
    const std::string_view name = PropsInformation::Split(PropsInformation::EngInformation(propName)).name;
    image->sprite = "Prop/" + std::string(name);
}

void PropUI::PropIconShow() {
    if (numText) numText->text = "x" + std::to_string(num);
    if (!shadowMask) return;
    if (num > 0) {
        // The cover is not hidden here: Update removes a Filled one when the ratio reaches 0, so a
        // refilled stock uncovers the button without extra work.
        shadowMask->type = engine::ui::ImageType::Filled;
        return;
    }
    shadowMask->type = engine::ui::ImageType::Simple;
    shadowMask->fillAmount = 1;
    ShowMask(true);
}

void PropUI::Update() {
    // A Simple cover is left alone, so with no stock the button stays covered after the cooldown
    // ends.
    if (!maskShown() || shadowMask->type != engine::ui::ImageType::Filled) return;
    const float ratio = PropsManager::Instance()->GetCdRatio(GameManager::Player(), propName);
    shadowMask->fillAmount = ratio;
    if (ratio <= 0) ShowMask(false);
}

void PropUI::OnPropUIClick() {
    if (!Spend(GameManager::Player(), propName, num)) return;
    if (shadowMask) shadowMask->fillAmount = 1;
    ShowMask(true);
    // Must follow the decrement: going from 1 to 0 makes the cover Simple and whole, while 3 to 2
    // keeps it Filled.
    PropIconShow();
}

bool PropUI::Spend(HumanBase* player, PropType kind, int& stock) {
    // Readiness is asked before the unit is taken, because UseProp refuses during a cooldown and
    // the unit would be lost.
    if (stock <= 0 || !player || !PropsManager::Instance()->PropReadyJudge(player, kind)) return false;
    --stock;
    PropsManager::Instance()->UseProp(player, kind);
    PropsManager::SetPropNum(kind, stock);
    return true;
}

bool PropUI::SpendAndUse(HumanBase* player, PropType kind) {
    int stock = PropsManager::PropNum(kind);
    return Spend(player, kind, stock);
}

bool PropUI::maskShown() const { return shadowMask && shadowMask->gameObject().activeSelf(); }

void PropUI::ShowMask(bool shown) {
    if (shadowMask && shadowMask->gameObject().activeSelf() != shown) shadowMask->gameObject().SetActive(shown);
}
