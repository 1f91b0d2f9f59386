#pragma once
// The defeat screen ("DefeatPanel").
//
// Present, least form: entering shows the screen and leaving hides it.
#include "ui/panels/BasePanel.h"

class DefeatPanelUI : public BasePanel {};
