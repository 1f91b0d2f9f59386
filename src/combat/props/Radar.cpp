/*
 * Runs the radar in two phases. StartUsing starts the cooldown and the scan wave, Execute widens
 * the wave, and EndScan then starts the duration, during which WhileActive shows the targets until
 * Undo ends it. A player's radar works through materials and edge markers, an AI's through
 * PropTargets. Both rely on the list taken by OnFirstUse, which has to run before the first scan.
 */
#include "combat/props/Radar.h"

#include "combat/props/PropTargets.h"
#include "match/attributes/AnimControl.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

// Room for every character of a level is made with the object, ahead of play.
constexpr std::size_t kCharactersAhead = 16;

Radar::Radar(HumanBase* owner) : TimedProp(owner, kCDTime, kDurTime) {
    humen.reserve(kCharactersAhead);
    posHints.reserve(kCharactersAhead);
}

void Radar::OnFirstUse() {
    HumanBase* owner = User();
    humen.clear();
    for (HumanBase* h : GameManager::Instance()->humanBases)
        if (h && h != owner) humen.emplace_back(h);
    // Marker i belongs to humen[i], and PosHintShow indexes both with the same i, so the two must
    // keep equal length and order.
    posHints.resize(humen.size());
    if (owner)
        for (ScreenEdgeHint& hint : posHints) hint.Create(owner->world());
}

Radar::~Radar() {
    if (!engine::World::HasCurrent()) return;
    for (ScreenEdgeHint& hint : posHints) hint.Destroy(engine::World::Current());
    // Only a wave still scanning is destroyed here; EndScan clears the handle once the wave is
    // back in the pool.
    if (engine::GameObject* wave = wave_.Get()) engine::World::Current().Destroy(wave);
}

void Radar::StartUsing() {
    HumanBase* user = User();
    if (!CDTimer.IsFinish || !user) return;
    // Only the cooldown starts at the press; DurTimer waits for EndScan. A press at 0 s gives a
    // display from 1 s to 4 s and the next use at 8 s.
    CDTimer.ReStart();
    NoteUse();
    wave_ = user->world().pool().Take(kEffectTemplate, user->Position(), engine::Quaternion::Identity(), &user->transform());
    engine::log::Write("开始扫描");
    scanning_ = true;
    scanElapsed_ = 0;
}

void Radar::Execute(float unscaledDelta) {
    if (scanning_) {
        scanElapsed_ += unscaledDelta;
        // Capping k at 1 makes a long frame end at exactly the full width. Halfway, at 0.5 s, the
        // scale is 0.1 + 19.9 * 0.5 = 10.05.
        const float k = scanElapsed_ >= kScanSeconds ? 1.0f : scanElapsed_ / kScanSeconds;
        const float value = kWaveFrom + (kWaveTo - kWaveFrom) * k;
        if (engine::GameObject* wave = wave_.Get()) wave->transform().SetLocalScale({value, 1, value});
        if (HumanBase* user = User(); user && k >= 1.0f) EndScan(*user);
    }
    TimedProp::Execute(unscaledDelta);
}

void Radar::EndScan(HumanBase& user) {
    scanning_ = false;
    engine::log::Write("扫描结束,显示目标");
    DurTimer.ReStart();
    isDurTime = true;
    if (engine::GameObject* wave = wave_.Get()) user.world().pool().Return(wave);
    wave_ = {};
    if (user.IsMe()) FogControl(false);
}

void Radar::WhileActive(HumanBase& user) {
    if (user.IsMe()) {
        PosHintShow();
        return;
    }
    for (const engine::Handle<HumanBase>& h : humen)
        if (HumanBase* other = h.Get(); other && !other->IsZombie()) PropTargets::Add(user, *other);
}

void Radar::Undo(HumanBase& user) {
    engine::log::Write("雷达关闭");
    if (user.IsMe()) {
        PosHintHide();
        FogControl(true);
        return;
    }
    for (const engine::Handle<HumanBase>& h : humen)
        if (HumanBase* other = h.Get(); other && !other->BeDiscovered) PropTargets::Remove(user, *other);
    // A survivor caught while seen keeps its mark: it goes by being out of play.
    PropTargets::DropOutOfPlay(user);
}

void Radar::PosHintShow() {
    HumanBase* user = User();
    if (!user) return;
    for (std::size_t i = 0; i < humen.size(); ++i) {
        HumanBase* other = humen[i].Get();
        if (other && !other->IsDead)
            posHints[i].Show(user->world(), other->Position(), user->Position());
        else
            posHints[i].Hide();
    }
}

void Radar::PosHintHide() {
    for (ScreenEdgeHint& hint : posHints) hint.Hide();
}

void Radar::FogControl(bool open) {
    for (const engine::Handle<HumanBase>& h : humen) {
        HumanBase* other = h.Get();
        // The dead are skipped both ways and keep the material they have; a discovered character
        // keeps its own when the radar closes.
        if (!other || other->IsDead || !other->animControl) continue;
        if (!open)
            other->animControl->SetMaterial(1);
        else if (!other->BeDiscovered)
            other->animControl->SetMaterial(0);
    }
}
