#pragma once
// The skins tab of the main menu: character skins to buy and wear.
//
// Present, least form: entering shows the screen and leaving hides it; its contents come
// with the feature it belongs to.
#include "ui/panels/BasePanel.h"

class SkinShopUI : public BasePanel {};
