/*
 * Advances an opening from 0 to 1 at the set speed and poses the lid from it; the trigger rewinds
 * the progress but leaves the speed as it was.
 */
#include "ui/lottery/LotteryChest.h"

#include <algorithm>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "ui/economy/ScreenKit.h"

void LotteryChest::Awake() {
    lid_ = economy_ui::Child(*this, "Lid");
    if (lid_) lidRestY_ = engine::ui::EnsureRect(*lid_).anchoredPosition.y;
    Pose(0);
}

void LotteryChest::SetTrigger(const char* name) {
    if (std::strcmp(name, "RePlay") != 0) return;
    opened_ = 0;
    Pose(0);
}

void LotteryChest::SetFloat(const char* name, float value) {
    if (std::strcmp(name, "Speed") == 0) speed_ = value;
}

void LotteryChest::Update() {
    if (!opening()) return;
    opened_ = std::min(1.0f, opened_ + speed_ * world().time().unscaledDeltaTime / kOpenSeconds);
    Pose(opened_);
}

void LotteryChest::Pose(float opened) {
    if (!lid_) return;
    // Eases out, so the lid moves fastest at the start: opened 0.5 gives 0.75, a rise of 52.5 and
    // a tilt of -18.75.
    const float eased = 1 - (1 - opened) * (1 - opened);
    engine::ui::EnsureRect(*lid_).anchoredPosition.y = lidRestY_ - kLidRise * eased;  // y grows downwards
    lid_->transform().SetLocalEulerAngles({0, 0, kLidTilt * eased});
}
