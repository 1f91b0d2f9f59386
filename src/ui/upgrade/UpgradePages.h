#pragma once
// The two pages of the upgrade card: the stat rows ("DownDatas") and the second page
// ("DownData2"), swapped by sliding. Going forward the first page slides 1000 units to the
// left over the slide time (ease in-out) and then hides, while the second page is shown and
// slides in from the right in 0.15 s; going back is the mirror image. The shared flag
// GameManager::UIIsMove is set for the slide time, and a page switch asked for while it is
// set is ignored.
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

class UpgradePages {
public:
    static constexpr float kTravel = 1000;
    static constexpr float kComeInSeconds = 0.15f;

    // The two pages under `owner` (its timer ends a slide); their laid-out places are where
    // they rest. Without either page, switching does nothing.
    void Init(engine::Component& owner, engine::GameObject* first, engine::GameObject* second);
    // Slides to the second page (true) or back to the first; false when refused (a slide of
    // any screen is under way, or the page is already shown).
    bool Show(bool second, float slideSeconds);
    // Ends a slide at once: both pages at their end places, the flag cleared (the screen is
    // leaving; nothing of the slide may outlive it).
    void Finish();
    bool secondShown() const { return second_; }

private:
    engine::Component* owner_ = nullptr;
    engine::Handle<engine::GameObject> pages_[2];
    engine::Vector2 rest_[2];
    bool second_ = false;
    bool sliding_ = false;
};
