#pragma once
// The popup that introduces a prop at the start of a level ("UnlockPropPanel").
//
// Present, least form: entering shows the screen and leaving hides it.
#include "ui/panels/BasePanel.h"

class UnlockPropUI : public BasePanel {};
