#pragma once
// The win screen ("WinPanel").
//
// Present, least form: entering shows the screen and leaving hides it.
#include "ui/panels/BasePanel.h"

class WinPanelUI : public BasePanel {};
