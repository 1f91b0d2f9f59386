#pragma once
// The settings screen, opened from the main menu's settings button.
//
// Present, least form: entering shows the screen and leaving hides it; its contents come
// with the feature it belongs to.
#include "ui/panels/BasePanel.h"

class SceneSettingUI : public BasePanel {};
