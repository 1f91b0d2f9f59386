#pragma once
// The lottery tab of the main menu: the prize chest and its free plays.
//
// Present, least form: entering shows the screen and leaving hides it; its contents come
// with the feature it belongs to.
#include "ui/panels/BasePanel.h"

class LotteryPanelUI : public BasePanel {};
