/*
 * Keeps a red full-screen image at an opacity that pulses while the player is seen and decays once
 * it isn't. The OpenBloodEffectUI event shows the panel; Update then picks one of three states per
 * frame: blanked outright, following the pulse, or fading until it closes itself through OnExit.
 * The states share _color.a, so a fade starts from whatever opacity the pulse had reached, and
 * Apply copies it to the image.
 */
#include "ui/hud/BloodEffectPanelUI.h"

#include <algorithm>
#include <cmath>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "ui/common/ScreenParts.h"

namespace {
constexpr float kFollow = 5;
constexpr float kGoneBelow = 0.05f;
constexpr float kPi = 3.14159265f;
}  // namespace

// Half a sine wave: with peakAlpha 0.5, fraction 0 gives 0, 0.5 gives 0.5 and 1 gives 0 again, so
// repeated pulses join without a jump.
float BloodEffectPanelUI::AlphaCurve(float fraction) const {
    return peakAlpha * std::sin(kPi * std::clamp(fraction, 0.0f, 1.0f));
}

void BloodEffectPanelUI::Awake() {
    image_Image = screen::Part<engine::ui::Image>(*this, "Image");
    _color = {1, 1, 1, 0};
    myTimer = MyTimer(timer);
    Apply();
    if (!listening_) {
        EventCenter::AddListener(GameEvents::OpenBloodEffectUI, this, &BloodEffectPanelUI::OnOpen);
        listening_ = true;
    }
    Hide();
}

BloodEffectPanelUI::~BloodEffectPanelUI() {
    if (listening_) EventCenter::RemoveListener(GameEvents::OpenBloodEffectUI, this, &BloodEffectPanelUI::OnOpen);
}

void BloodEffectPanelUI::OnEnter() {
    if (!IsShown()) engine::log::Write("danger overlay: up");
    Show();
}

void BloodEffectPanelUI::OnExit() {
    if (IsShown()) engine::log::Write("danger overlay: gone");
    Hide();
}

void BloodEffectPanelUI::Update() {
    HumanBase* player = GameManager::Player();
    const float matchDelta = GameManager::DeltaTime();
    // These cases blank the overlay at once but leave the panel shown.
    if (!ZombieShowTimer::HasZombie || GameManager::isWin || GameManager::isDead || GameManager::Speed < 0.1f ||
        !player || player->IsZombie()) {
        _color.a = 0;
    } else if (player->BeDiscovered) {
        myTimer.OnUpdate(matchDelta);
        if (myTimer.IsFinish) myTimer.ReStart();
        const float target = AlphaCurve(myTimer.GetRatioComplete());
        // The cap at 1 keeps a frame longer than 0.2 s from overshooting the target.
        _color.a += (target - _color.a) * std::min(matchDelta * kFollow, 1.0f);
    } else {
        _color.a += (0 - _color.a) * std::min(world().time().deltaTime * kFollow, 1.0f);
        // The decay only approaches zero, so this threshold is what ends it.
        if (_color.a <= kGoneBelow) {
            _color.a = 0;
            Apply();
            OnExit();
            return;
        }
    }
    Apply();
}

void BloodEffectPanelUI::Apply() {
    if (engine::ui::Image* image = image_Image.Get()) image->color = {1, 0.1f, 0.1f, _color.a};
}
