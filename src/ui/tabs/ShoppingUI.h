#pragma once
// The shop tab of the main menu: props and gems for coins or money.
//
// Present, least form: entering shows the screen and leaving hides it; its contents come
// with the feature it belongs to.
#include "ui/panels/BasePanel.h"

class ShoppingUI : public BasePanel {};
