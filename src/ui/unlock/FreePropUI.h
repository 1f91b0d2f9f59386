#pragma once
// The prop gift offered after a won level ("FreePropPanel").
//
// Present, least form: entering shows the screen and leaving hides it.
#include "ui/panels/BasePanel.h"

class FreePropUI : public BasePanel {};
