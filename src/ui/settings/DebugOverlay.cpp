/*
 * Measures frame times and writes them, with figures of the match, into a text element. Update
 * adds each frame to a window; once that is long enough, Refresh works out the figures, lets
 * Format write them into the fixed buffer, copies them to the text and starts a new window.
 * OnEnable clears the window first, so frames from before the overlay was hidden do not count.
 */
#include "ui/settings/DebugOverlay.h"

#include <algorithm>
#include <cstdio>

#include "match/controller/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "ui/common/CurrentLevel.h"

void DebugOverlay::Awake() {
    if (readout.IsEmpty())
        if (engine::Transform* t = transform().Find("Box/Readout")) readout = t->gameObject().GetComponent<engine::ui::Text>();
    if (engine::ui::Text* text = readout.Get()) text->text.reserve(buffer_.size());
}

void DebugOverlay::OnEnable() {
    windowSeconds_ = worstSeconds_ = 0;
    windowFrames_ = 0;
    Refresh();
}

void DebugOverlay::Update() {
    // Unscaled, so slow motion or a pause through the time scale does not distort the frame rate.
    const float frame = world().time().unscaledDeltaTime;
    windowSeconds_ += frame;
    worstSeconds_ = std::max(worstSeconds_, frame);
    ++windowFrames_;
    if (windowSeconds_ >= kRefreshSeconds) Refresh();
}

std::size_t DebugOverlay::Format(char* out, std::size_t size, float fps, float meanMs, float worstMs, int level,
                                 unsigned seed, int characters, float matchSpeed, float timeScale) {
    const int n = std::snprintf(out, size,
                                "%.0f fps  %.1f ms (worst %.1f)\nlevel %d  seed %u  characters %d\n"
                                "match speed %.2f  time scale %.2f",
                                fps, meanMs, worstMs, level, seed, characters, matchSpeed, timeScale);
    // snprintf returns the length the whole text needs, so 300 for a buffer of 256 is cut to the
    // 255 characters actually written. `size` must be at least 1, or size - 1 wraps round.
    return n < 0 ? 0 : std::min(static_cast<std::size_t>(n), size - 1);
}

void DebugOverlay::Refresh() {
    engine::ui::Text* text = readout.Get();
    if (!text) return;
    // 15 frames in 0.25 s give a mean of 0.0167 s, shown as 60 fps and 16.7 ms. Right after
    // OnEnable no frame is counted, and the zero checks here and below avoid dividing by zero.
    const float mean = windowFrames_ > 0 ? windowSeconds_ / windowFrames_ : 0;
    const GameManager* match = world().FindObjectOfType<GameManager>();
    const int characters = match ? static_cast<int>(match->humanBases.size()) : 0;
    const std::size_t length =
        Format(buffer_.data(), buffer_.size(), mean > 0 ? 1 / mean : 0, mean * 1000, worstSeconds_ * 1000,
               CurrentLevel(), world().seed(), characters, GameManager::Speed, world().time().timeScale);
    text->text.assign(buffer_.data(), length);  // within the reserved capacity
    windowSeconds_ = worstSeconds_ = 0;
    windowFrames_ = 0;
}
