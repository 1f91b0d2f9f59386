/*
 * Opens and closes a popup made of a background image on this object and a root child that holds
 * the buttons. Awake finds the parts, wires the buttons and ends with Hide, so the popup starts
 * closed. The component's own object stays active throughout, as Show and Hide switch just the
 * image and the root.
 */
#include "ui/shop/insufficientUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/schedule/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/SDKInit.h"
#include "ui/economy/ScreenKit.h"

namespace {
constexpr float kPopInSeconds = 0.3f;
}

void insufficientUI::Awake() {
    bgImage = gameObject().GetComponent<engine::ui::Image>();
    // The root is taken by position but its buttons by the path "Root/...", so the first child
    // must also bear that name.
    if (transform().childCount() > 0) Root = &transform().GetChild(0)->gameObject();
    if (Root) {
        closeBtn = economy_ui::Part<engine::ui::Button>(*this, "Root/closeBtn");
        buyBtn = economy_ui::Part<engine::ui::Button>(*this, "Root/buyBtn");
    }
    economy_ui::OnClick(*this, closeBtn.Get(), [this] { Hide(); });
    economy_ui::OnClick(*this, buyBtn.Get(), [this] {
        if (buyBtn) UIAnim(&buyBtn->gameObject());
        SDKInit::Instance()->BuyProduct(ShopProductNames::gems1);
    });
    Hide();
}

void insufficientUI::Show() {
    if (engine::ui::Image* bg = bgImage.Get()) bg->SetEnabled(true);
    if (!Root) return;
    Root->SetActive(true);
    engine::Transform& t = Root->transform();
    // Reopening during the pop-in would leave two tweens working on one scale, so the old one is
    // stopped before the scale goes back to 0.
    engine::KillTweensOf(Root->Id());
    t.SetLocalScale({0, 0, 0});
    engine::DoScale(t, {1, 1, 1}, kPopInSeconds);
}

void insufficientUI::Hide() {
    economy_ui::SetShown(Root.Get(), false);
    if (engine::ui::Image* bg = bgImage.Get()) bg->SetEnabled(false);
}

void insufficientUI::UIAnim(engine::GameObject* trans) { economy_ui::Punch(trans); }
