#pragma once
// A sound player on a scene object: one clip, its volume and looping, on an effect channel of
// the engine's audio that it reserves on its first Play and gives back when it goes.
//   { "type": "AudioSource", "clip": "AudioClip/电锯引擎", "loop": true, "volume": 0.5 }
//
// The channel is the source's own while it lives, so nothing else cuts it off; when every
// channel is reserved already, Play plays nothing and says so once in the log. Deactivating
// the object stops the sound. Main thread only; playing and asking allocate nothing.
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/BlockPool.h"
#include "platform/core/Component.h"

namespace engine {

class AudioSource final : public Component {
public:
    // ---- editor values ----
    std::string clipPath;      // "clip": resource path, loaded when created
    bool loop = false;         // "loop"
    float volume = 1;          // "volume": 0..1
    bool playOnAwake = false;  // "playOnAwake": plays from the start whenever activated

    ~AudioSource() override;
    // Effect channels come and go with overlapping effects (the audio manager destroys a
    // fourth idle one): their memory is recycled, not taken from the heap in play.
    static void* operator new(std::size_t size) { return block_pool::Allocate(size); }
    static void operator delete(void* source, std::size_t size) noexcept { block_pool::Release(source, size); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    AudioClip clip() const { return clip_; }
    // Sets `clipPath` and loads its clip (a missing one is logged and leaves no clip).
    void LoadClip(std::string path);
    // Takes effect at the next Play.
    void SetClip(AudioClip clip) { clip_ = clip; }

    // Plays the clip from its start (what played is cut off); false when there is no clip or
    // no channel to play it on.
    bool Play();
    void Stop();
    bool isPlaying() const;
    // Changes the volume at once, for what plays now as well.
    void SetVolume(float value);
    // The engine channel it plays on; -1 before its first Play.
    int channel() const { return channel_; }

private:
    bool HoldsChannel() const;
    void ReleaseChannel();

    AudioClip clip_;
    int channel_ = -1;
    const IAudio* backend_ = nullptr;  // the audio the channel belongs to
    bool reportedNoChannel_ = false;
};

}  // namespace engine
