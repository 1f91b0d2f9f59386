#pragma once
// What the three level guides share: an instruction overlay (the child "Guide_Canvas") that
// pauses the whole game with the engine's global time scale while it is shown, and ends at
// the next tap. A tap before the overlay is shown, or in the frame it appears, does nothing;
// nor does a press that began before it (a drag in progress).
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
}

class LevelGuide : public engine::Component {
public:
    engine::Handle<engine::GameObject> Guide_Canvas;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool overlayShown() const { return shownOnFrame_ >= 0; }

protected:
    // Time scale 0 and the overlay shown.
    void ShowOverlay();
    // The tap that ends the overlay: undo what the guide changed; the guide is then destroyed
    // with the time scale back at 1.
    virtual void OnOverlayTapped() {}
    // Stop listening to the events the guide listens to (also when it is destroyed early).
    virtual void StopListening() {}

private:
    std::string GuideName() const;  // its type's name in the data files
    std::int64_t shownOnFrame_ = -1;
    std::uint64_t pressesWhenShown_ = 0;  // presses that began before the overlay do not end it
    bool finished_ = false;
};
