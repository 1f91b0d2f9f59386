#pragma once
// The developer's overlay (the clipboard code 4 shows and hides it): frame time and frames per
// second over the last quarter second with the worst frame, the level, the run's seed, the
// characters in play, the match speed and the time scale. The text is rebuilt four times a
// second into a buffer sized once, so drawing it costs no allocation.
#include <array>
#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine::ui {
class Text;
}

class DebugOverlay : public engine::Component {
public:
    static constexpr const char* kTemplate = "ui/DebugOverlay";
    static constexpr float kRefreshSeconds = 0.25f;

    engine::Handle<engine::ui::Text> readout;  // the child "Box/Readout"

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // The text the overlay shows for these figures (also what tests read).
    static std::size_t Format(char* out, std::size_t size, float fps, float meanMs, float worstMs, int level,
                              unsigned seed, int characters, float matchSpeed, float timeScale);

private:
    void Refresh();

    float windowSeconds_ = 0, worstSeconds_ = 0;
    int windowFrames_ = 0;
    std::array<char, 256> buffer_{};
};
