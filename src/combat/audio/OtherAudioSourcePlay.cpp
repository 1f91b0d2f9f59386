/*
 * Turns match events into volume, start and stop calls on one AudioSource. The listeners are
 * registered in OnEnable and removed in OnDisable, and their handlers act on the sound through
 * PlayAudio. Start looks the source up, so a PlayAudio call before that finds an empty handle and
 * does nothing.
 */
#include "combat/audio/OtherAudioSourcePlay.h"

#include <algorithm>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/GameSetting.h"
#include "match/characters/CharacterModel.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "platform/core/GameObject.h"

void OtherAudioSourcePlay::Start() { aSource = gameObject().GetComponent<engine::AudioSource>(); }

void OtherAudioSourcePlay::OnEnable() {
    EventCenter::AddListener<float>(GameEvents::KillerOtherAudio, this, &OtherAudioSourcePlay::KillerOtherAudio);
    EventCenter::AddListener(GameEvents::GameOver, this, &OtherAudioSourcePlay::GameOver);
    EventCenter::AddListener<HumanBase*, HumanBase*>(GameEvents::PlayerRebone, this, &OtherAudioSourcePlay::PlayerRebone);
    EventCenter::AddListener<HumanBase*, HumanBase*>(GameEvents::PlayerDead, this, &OtherAudioSourcePlay::PlayerDead);
}

// Each removal mirrors a registration in OnEnable, with the same event, argument types and method;
// a listener added there needs its counterpart here.
void OtherAudioSourcePlay::OnDisable() {
    EventCenter::RemoveListener<float>(GameEvents::KillerOtherAudio, this, &OtherAudioSourcePlay::KillerOtherAudio);
    EventCenter::RemoveListener(GameEvents::GameOver, this, &OtherAudioSourcePlay::GameOver);
    EventCenter::RemoveListener<HumanBase*, HumanBase*>(GameEvents::PlayerRebone, this, &OtherAudioSourcePlay::PlayerRebone);
    EventCenter::RemoveListener<HumanBase*, HumanBase*>(GameEvents::PlayerDead, this, &OtherAudioSourcePlay::PlayerDead);
}

void OtherAudioSourcePlay::PlayAudio(float value) {
    engine::AudioSource* source = aSource.Get();
    if (!source) return;
    const bool wasPlaying = source->isPlaying();
    source->SetVolume(engine::ClampVolume(value));
    // Compares the raw value, not the clamped one: 0.5 starts the clip and 0.05 stops it, while
    // exactly 0.1f rewinds a playing source and leaves a stopped one stopped.
    if (value > kAudibleThreshold || (value == kAudibleThreshold && wasPlaying))
        source->Play();  // from the start
    else if (value < kAudibleThreshold)
        source->Stop();
}

void OtherAudioSourcePlay::SetPlayAudioAndFlag(float value) {
    isDianJu = true;
    PlayAudio(value);
}

void OtherAudioSourcePlay::KillerOtherAudio(float volume) { PlayAudio(volume); }

void OtherAudioSourcePlay::GameOver() { PlayAudio(0); }

void OtherAudioSourcePlay::PlayerRebone(HumanBase* rescued, HumanBase*) {
    if (rescued && rescued->IsMe() && isDianJu) PlayAudio(1);
}

void OtherAudioSourcePlay::PlayerDead(HumanBase* killer, HumanBase*) {
    if (!killer || !killer->modelsGroup || killer->modelsGroup->index != kChainsawModel) return;
    PlayAudio(0);
    Invoke(kResumeAfterCatch, [this] {
        // Tested when the delay ends, because the match may be decided during those 1.1 s; the
        // sound setting is read this late too, so a change made meanwhile counts.
        if (GameManager::isWin || GameManager::isDead) return;
        PlayAudio(GameSetting::Sound().Value());
    });
}

// Sets the flag directly instead of through SetPlayAudioAndFlag, so attaching the engine does not
// start it.
void OtherAudioSourcePlay::AttachChainsawEngine(engine::GameObject& model) {
    auto* source = model.AddComponent<engine::AudioSource>();
    source->loop = true;
    source->LoadClip(kChainsawClip);
    auto* player = model.AddComponent<OtherAudioSourcePlay>();
    player->isDianJu = true;
}
