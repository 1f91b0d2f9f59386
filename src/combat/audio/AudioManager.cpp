#include "combat/audio/AudioManager.h"

#include <algorithm>

#include "match/controller/MatchSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {

constexpr std::size_t kPlayedKept = 64;
// Channels the pool is sized for up front: more simultaneous effects than a crowded hall
// makes (200 characters pressing switches and catching at once).
constexpr std::size_t kChannelsReserved = 64;

ISoundLog* soundLog = nullptr;

}  // namespace

AudioManager::AudioManager() {
    played_.reserve(kPlayedKept);
    unusedSoundAudioSourceList.reserve(kChannelsReserved);
    usedSoundAudioSourceList.reserve(kChannelsReserved);
    watches_.reserve(kChannelsReserved);
}

void AudioManager::Awake() {
    gameObject().ReserveComponents(gameObject().components().size() + kChannelsReserved);
    for (std::size_t slot = 0; slot < kClipCount; ++slot) GetAudioClip(sound_catalogue::IdAt(slot));
}

void AudioManager::SetSoundLog(ISoundLog* log) { soundLog = log; }

void AudioManager::Tell(int id, int channel) {
    if (soundLog) soundLog->CueStarted(id, channel);
}

void AudioManager::Remember(int id) {
    if (played_.size() >= kPlayedKept) played_.erase(played_.begin());
    played_.push_back(id);
}

engine::AudioClip AudioManager::GetAudioClip(int id) {
    const int slot = sound_catalogue::SlotOf(id);
    if (slot < 0) return {};
    const auto i = static_cast<std::size_t>(slot);
    if (!loaded_[i]) {
        // Loaded at most once: a file that is missing or not a clip is cached as no clip.
        loaded_[i] = true;
        if (engine::ClipLoad load = engine::Audio().LoadClip(AudioPath(id))) audioClipDict[i] = load.clip;
    }
    return audioClipDict[i];
}

// ---- effects ----

void AudioManager::PlaySound(int id, std::function<void()> action) {
    Remember(id);
    engine::AudioSource* channel = UnusedToUsed();
    channel->SetClip(GetAudioClip(id));
    channel->Play();
    Tell(id, channel->isPlaying() ? channel->channel() : -1);
    WaitPlayEnd(channel, std::move(action));
}

void AudioManager::Play3dSound(int id, engine::Vector3 position) {
    engine::World& w = world();
    engine::GameObject* holder = w.CreateObject("(3d sound)");
    holder->transform().SetPosition(position);
    auto* source = holder->AddComponent<engine::AudioSource>();
    source->SetClip(GetAudioClip(id));
    source->volume = soundVolume;
    source->Play();
    Tell(id, source->isPlaying() ? source->channel() : -1);
    w.Destroy(holder, source->clip().length);
}

engine::AudioSource* AudioManager::AddAudioSource() {
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    source->volume = soundVolume;
    source->loop = false;
    return source;
}

engine::AudioSource* AudioManager::UnusedToUsed() {
    engine::AudioSource* source = nullptr;
    while (!source && !unusedSoundAudioSourceList.empty()) {
        source = unusedSoundAudioSourceList.front().Get();
        unusedSoundAudioSourceList.erase(unusedSoundAudioSourceList.begin());
    }
    if (!source) source = AddAudioSource();
    usedSoundAudioSourceList.emplace_back(source);
    return source;
}

void AudioManager::UsedToUnused(engine::AudioSource* source) {
    auto& used = usedSoundAudioSourceList;
    used.erase(std::remove_if(used.begin(), used.end(), [&](const auto& h) { return h.Get() == source; }),
               used.end());
    if (!source) return;
    auto& unused = unusedSoundAudioSourceList;
    if (unused.size() >= poolCount) {
        world().Destroy(source);
        return;
    }
    if (std::none_of(unused.begin(), unused.end(), [&](const auto& h) { return h.Get() == source; }))
        unused.emplace_back(source);
}

void AudioManager::WaitPlayEnd(engine::AudioSource* source, std::function<void()> action) {
    watches_.push_back({engine::Handle<engine::AudioSource>(source), std::move(action)});
}

// Checked once per frame, as a routine waiting for the channel would be. An action may play
// another sound: the list is walked by index and re-read after every call.
void AudioManager::ReturnFinishedChannels() {
    for (std::size_t i = 0; i < watches_.size();) {
        engine::AudioSource* source = watches_[i].source.Get();
        if (source && source->isPlaying()) {
            ++i;
            continue;
        }
        std::function<void()> action = std::move(watches_[i].action);
        watches_.erase(watches_.begin() + static_cast<std::ptrdiff_t>(i));
        UsedToUnused(source);
        if (action) action();
    }
}

// Volume 0 is the settings' "sound off": besides the effects it silences the music and the
// models' own loops (through the engine's master volume), so that nothing plays on, and a
// later music change (a revive restarts the theme at full volume) stays unheard too.
void AudioManager::ChangeSoundVolume(float volume) {
    soundVolume = engine::ClampVolume(volume);
    engine::Audio().SetMasterVolume(soundVolume > 0 ? 1.0f : 0.0f);
    for (const auto* list : {&unusedSoundAudioSourceList, &usedSoundAudioSourceList})
        for (const auto& h : *list)
            if (engine::AudioSource* source = h.Get()) source->SetVolume(soundVolume);
}

// ---- music ----

void AudioManager::PlayMusic(int id, bool loop) {
    music_ = id;
    loop_ = loop;
    if (fadeCount_ == kMaxFades) {
        std::move(fades_.begin() + 1, fades_.end(), fades_.begin());
        --fadeCount_;
    }
    fades_[fadeCount_++] = {id, loop, engine::Audio().MusicVolume(), 0, world().time().frameCount};
}

void AudioManager::ChangeMusicVolume(float volume) {
    musicVolume = engine::ClampVolume(volume);
    engine::Audio().SetMusicVolume(musicVolume);
}

void AudioManager::StartMusic(const MusicFade& fade) {
    playingMusic_ = fade.id;
    engine::IAudio& audio = engine::Audio();
    audio.PlayMusic(GetAudioClip(fade.id), fade.loop);
    audio.SetMusicVolume(musicVolume);
    Tell(fade.id, ISoundLog::kMusicChannel);
}

// Like a tween of the channel's volume to 0: it moves from the frame after the change, on
// scaled engine time, and each fade that completes starts its clip.
void AudioManager::AdvanceFades(float dt) {
    const std::int64_t frame = world().time().frameCount;
    for (std::size_t i = 0; i < fadeCount_;) {
        MusicFade& f = fades_[i];
        if (f.startFrame == frame) {
            ++i;
            continue;
        }
        f.elapsed += dt;
        const float t = std::min(f.elapsed / kMusicFadeSeconds, 1.0f);
        engine::Audio().SetMusicVolume(f.from * (1 - t));
        if (t < 1) {
            ++i;
            continue;
        }
        const MusicFade done = f;
        std::move(fades_.begin() + static_cast<std::ptrdiff_t>(i) + 1, fades_.begin() + static_cast<std::ptrdiff_t>(fadeCount_),
                  fades_.begin() + static_cast<std::ptrdiff_t>(i));
        --fadeCount_;
        StartMusic(done);
    }
}

void AudioManager::Update() {
    AdvanceFades(world().time().deltaTime);
    ReturnFinishedChannels();
}

bool AudioManager::WasPlayed(int id) const {
    return std::find(played_.begin(), played_.end(), id) != played_.end();
}

namespace {

// The match's cues, played by the manager (made on first need, as any caller of Instance).
class ManagerCues final : public IMatchSounds {
public:
    void PlaySound(int id) override { AudioManager::Instance()->PlaySound(id); }
    void PlayMusic(int id, bool loop) override { AudioManager::Instance()->PlayMusic(id, loop); }
    void ChangeMusicVolume(float volume) override { AudioManager::Instance()->ChangeMusicVolume(volume); }
};

ManagerCues managerCues;

}  // namespace

void AudioManager::InstallAsMatchSounds() { MatchSounds::Install(&managerCues); }

void AudioManager::InstallAsSoundManager() {
    SetSoundManagerProvider([]() -> ISoundVolume* { return AudioManager::Instance(); });
}
