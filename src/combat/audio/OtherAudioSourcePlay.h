#pragma once
// OtherAudioSourcePlay: a killer model's own looping sound (the chainsaw's engine), on the
// AudioSource of its object. It starts when the model asks for it ("KillerOtherAudio" with
// the sound setting, 0.1 s after the reveal), falls silent for 1.1 s after each catch by a
// chainsaw killer, and stops for good once the match is decided ("GameOver").
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class HumanBase;
namespace engine {
class GameObject;
}

class OtherAudioSourcePlay : public engine::Component {
public:
    // The killer model whose catches pause the sound.
    static constexpr int kChainsawModel = 1;
    static constexpr float kResumeAfterCatch = 1.1f;
    // A volume above this plays, below it stops; exactly this changes neither.
    static constexpr float kAudibleThreshold = 0.1f;
    static constexpr const char* kChainsawClip = "AudioClip/电锯引擎";

    engine::Handle<engine::AudioSource> aSource;
    bool isDianJu = false;  // the chainsaw flag

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Volume `value` clamped to 0..1; starts above the threshold, stops below it, and
    // rewinds. Without a source, nothing.
    void PlayAudio(float value);
    // Sets the chainsaw flag and plays: for scene or animation wiring.
    void SetPlayAudioAndFlag(float value);

    // Gives a killer model its chainsaw engine: a looping source and this component.
    static void AttachChainsawEngine(engine::GameObject& model);

private:
    void KillerOtherAudio(float volume);
    void GameOver();
    void PlayerRebone(HumanBase* rescued, HumanBase* rescuer);
    void PlayerDead(HumanBase* killer, HumanBase* victim);
};
