#pragma once
// The achievements screen, opened from the play tab (international edition).
//
// Present, least form: entering shows the screen and leaving hides it; its contents come
// with the feature it belongs to.
#include "ui/panels/BasePanel.h"

class AchievementUI : public BasePanel {};
