#pragma once
// The red pulse over the screen while the killer sees the player.
//
// Present, least form: entering shows the screen and leaving hides it.
#include "ui/panels/BasePanel.h"

class BloodEffectPanelUI : public BasePanel {};
