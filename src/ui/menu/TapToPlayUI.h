#pragma once
// The prompt that waits for the first tap of a match ("TapToPlay").
//
// Present, least form: entering shows the screen and leaving hides it.
#include "ui/panels/BasePanel.h"

class TapToPlayUI : public BasePanel {};
