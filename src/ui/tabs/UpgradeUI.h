#pragma once
// The upgrade tab of the main menu: the rosters and their upgrade levels.
//
// Present, least form: entering shows the screen and leaving hides it; its contents come
// with the feature it belongs to.
#include "ui/panels/BasePanel.h"

class UpgradeUI : public BasePanel {};
