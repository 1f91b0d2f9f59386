/*
 * Keeps the shop shortcut's visibility in step with the selected menu tab and the player's level.
 * Start wires the click and then subscribes to both values, and each change runs Refresh, which
 * works out the state afresh. In the Chinese edition, or without a menu, the object is switched
 * off and no subscriptions to those values are made.
 */
#include "ui/shop/RightUpBuyBtnUI.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "progression/levels/LevelSetting.h"
#include "ui/common/CurrentLevel.h"
#include "ui/common/Edition.h"
#include "ui/menu/SceneMainUI.h"

namespace {
// Prefers the menu this object sits under and falls back to the shared instance, which may be
// null, so callers check the result.
SceneMainUI* MenuOf(engine::Component& part) {
    if (auto* menu = part.gameObject().GetComponentInParent<SceneMainUI>()) return menu;
    return SceneMainUI::Instance();
}
}  // namespace

void RightUpBuyBtnUI::Start() {
    btn = gameObject().GetComponent<engine::ui::Button>();
    SceneMainUI* menu = MenuOf(*this);
    if (engine::ui::Button* b = btn.Get(); b && menu) {
        // The click holds a handle instead of a raw pointer, so it does nothing once the menu is
        // gone.
        engine::Handle<SceneMainUI> owner(menu);
        Own(b->onClick.Subscribe([owner] {
            if (owner) owner->index.SetValue(SceneMainUI::kShop);
        }));
    }
    if (IsChineseEdition() || !menu) {
        gameObject().SetActive(false);
        return;
    }
    Own(menu->index.Subscribe([this](int) { Refresh(); }));
    Own(LevelSetting::Level().Property.Subscribe([this](int) { Refresh(); }));
}

void RightUpBuyBtnUI::Refresh() {
    SceneMainUI* menu = MenuOf(*this);
    // A negative index means no tab is selected. With a tab selected, level 3 still hides the
    // button and level 4 shows it.
    const bool shown = menu && menu->index.Value() >= 0 && CurrentLevel() > kShownAboveLevel;
    if (gameObject().activeSelf() != shown) gameObject().SetActive(shown);
}
