#pragma once
// The play tab of the main menu.
//
// Present, least form: entering shows the screen and leaving hides it.
#include "ui/panels/BasePanel.h"

class PlayUI : public BasePanel {};
