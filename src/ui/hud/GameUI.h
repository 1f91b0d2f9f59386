#pragma once
// The in-match HUD ("GamePanel").
//
// Present, least form: entering shows the screen and leaving hides it.
#include "ui/panels/BasePanel.h"

class GameUI : public BasePanel {};
