#include "ui/tutorial/LevelGuide.h"

#include <vector>

#include "match/controller/MatchTimeline.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentTypes.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBehaviour.h"
#include "ui/common/TapKeys.h"

void LevelGuide::Awake() {
    if (Guide_Canvas.IsEmpty())
        if (engine::Transform* canvas = transform().Find("Guide_Canvas")) Guide_Canvas = &canvas->gameObject();
    if (Guide_Canvas.IsEmpty()) return;
    Guide_Canvas->SetActive(false);
    // Every part of the overlay gets its rectangle now, at load: showing it mid-match then
    // adds no component.
    std::vector<engine::ui::UiBehaviour*> parts;
    Guide_Canvas->GetComponentsInChildren(parts, true);
    for (engine::ui::UiBehaviour* part : parts) engine::ui::EnsureRect(part->gameObject());
}

void LevelGuide::ShowOverlay() {
    world().SetTimeScale(0);
    if (!Guide_Canvas.IsEmpty()) Guide_Canvas->SetActive(true);
    shownOnFrame_ = world().time().frameCount;
    pressesWhenShown_ = engine::Input::pointerPressCount();
    MatchTimeline::RecordInMatch(MatchEventKind::Guide, nullptr, GuideName().c_str());
}

// typeid on the object yields the derived guide's type, so each guide is recorded under its own
// name.
std::string LevelGuide::GuideName() const { return engine::ComponentTypeName(typeid(*this)); }

void LevelGuide::Update() {
    if (finished_ || !overlayShown() || world().time().frameCount == shownOnFrame_) return;
    // Only a press that began after the overlay came up ends it (the drag that was steering
    // the character when it appeared, still flagged as this frame's press in a later step of
    // the same drawn frame, must not close it unread), or the tap key.
    const bool newPress = engine::Input::pointerPressedThisFrame() && engine::Input::pointerPressCount() != pressesWhenShown_;
    if (!newPress && !TapKeyPressed()) return;
    finished_ = true;
    world().SetTimeScale(1);
    MatchTimeline::RecordInMatch(MatchEventKind::GuideDone, nullptr, GuideName().c_str());
    OnOverlayTapped();
    StopListening();
    world().Destroy(&gameObject());
}

// A guide that goes with its scene while its overlay is up must not leave the game paused.
void LevelGuide::OnDestroy() {
    StopListening();
    if (overlayShown() && !finished_) world().SetTimeScale(1);
}
