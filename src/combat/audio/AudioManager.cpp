#include "combat/audio/AudioManager.h"

#include <algorithm>
#include <iterator>


namespace {

constexpr std::size_t kPlayedKept = 64;

struct CatalogueEntry {
    int id;
    const char* path;
};

constexpr CatalogueEntry kCatalogue[] = {
    {1, "AudioClip/开关"},           {2, "AudioClip/大门打开"},       {3, "AudioClip/斧头挥击"},
    {4, "AudioClip/砍到人"},         {5, "AudioClip/变身喊叫"},       {6, "AudioClip/变身效果"},
    {7, "AudioClip/感叹号"},         {8, "AudioClip/击破防暴盾"},     {9, "AudioClip/猎枪击发"},
    {10, "AudioClip/猎枪上膛"},      {11, "AudioClip/电锯击杀到人"},  {12, "AudioClip/电锯击杀盾牌"},
    {101, "AudioClip/BGM/H_Normal"}, {102, "AudioClip/BGM/H_High"},   {103, "AudioClip/BGM/H_ToNormal"},
    {104, "AudioClip/BGM/Z_Normal"},
};
static_assert(std::size(kCatalogue) == AudioManager::kClipCount, "one cache slot per catalogue clip");

// Slot of an id in the clip cache (its place in the catalogue); -1 outside the catalogue.
int SlotOf(int id) {
    for (int i = 0; i < static_cast<int>(std::size(kCatalogue)); ++i)
        if (kCatalogue[i].id == id) return i;
    return -1;
}

}  // namespace

const char* AudioManager::AudioPath(int id) {
    for (const CatalogueEntry& e : kCatalogue)
        if (e.id == id) return e.path;
    return "";
}

engine::AudioClip AudioManager::GetAudioClip(int id) {
    const int slot = SlotOf(id);
    if (slot < 0) return {};
    auto i = static_cast<std::size_t>(slot);
    if (!tried_[i]) {
        // A missing file is reported once by the loader; after that the id stays silent.
        tried_[i] = true;
        engine::ClipLoad load = engine::Audio().LoadClip(AudioPath(id));
        if (load) clips_[i] = load.clip;
    }
    return clips_[i];
}

void AudioManager::PlaySound(int id, std::function<void()> action) {
    if (played_.size() >= kPlayedKept) played_.erase(played_.begin());
    played_.push_back(id);
    engine::AudioClip clip = GetAudioClip(id);
    float length = 0;
    if (clip.valid()) {
        engine::Audio().PlayEffect(clip, soundVolume_);
        length = clip.length;
    }
    if (action) Invoke(length, std::move(action));
}

void AudioManager::PlayMusic(int id, bool loop) {
    music_ = id;
    loop_ = loop;
    engine::AudioClip clip = GetAudioClip(id);
    if (clip.valid()) {
        engine::Audio().PlayMusic(clip, loop);
        engine::Audio().SetMusicVolume(musicVolume_);
    }
}

void AudioManager::ChangeMusicVolume(float volume) {
    musicVolume_ = engine::ClampVolume(volume);
    engine::Audio().SetMusicVolume(musicVolume_);
}

void AudioManager::ChangeSoundVolume(float volume) {
    soundVolume_ = engine::ClampVolume(volume);
    for (int c = 0; c < engine::Audio().EffectChannelCount(); ++c) engine::Audio().SetEffectVolume(c, soundVolume_);
}

bool AudioManager::WasPlayed(int id) const {
    return std::find(played_.begin(), played_.end(), id) != played_.end();
}

void AudioManager::InstallAsSoundManager() {
    SetSoundManagerProvider([]() -> ISoundVolume* { return AudioManager::Instance(); });
}
