#pragma once
// How the settings reach the sound manager without knowing the audio code: the audio code
// implements ISoundVolume and installs a provider that returns its manager (creating it on
// first use, through its Instance). With no provider (headless runs, tests) volume changes
// go nowhere.
#include <functional>

class ISoundVolume {
public:
    virtual ~ISoundVolume() = default;
    // `volume` is already clamped to 0..1; 0 mutes every sound at once.
    virtual void ChangeSoundVolume(float volume) = 0;
};

using SoundManagerProvider = std::function<ISoundVolume*()>;

// Installs the provider; an empty one removes it.
void SetSoundManagerProvider(SoundManagerProvider provider);
// The provided sound manager, or nullptr when there is none.
ISoundVolume* ProvidedSoundManager();
