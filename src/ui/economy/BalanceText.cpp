/*
 * Subscribes the object's Text to the balance named by currency; an unknown name is logged and
 * leaves the text alone.
 */
#include "ui/economy/BalanceText.h"

#include "foundation/settings/GameSetting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "ui/economy/ScreenKit.h"

void BalanceText::Awake() {
    // The callback keeps a handle rather than a pointer, and SetText accepts null, so a Text that
    // has gone is skipped.
    engine::Handle<engine::ui::Text> text(gameObject().GetComponent<engine::ui::Text>());
    if (currency != "Money" && currency != "Coin") {
        engine::log::Writef("BalanceText \"%s\": currency \"%s\" is neither \"Money\" nor \"Coin\"", gameObject().name.c_str(),
                            currency.c_str());
        return;
    }
    IntProperty& balance = currency == "Money" ? GameSetting::Money() : GameSetting::Coin();
    Own(balance.Property.Subscribe([text](const int& v) { economy_ui::SetText(text.Get(), std::to_string(v)); }));
}
