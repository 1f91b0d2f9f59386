#include "ui/tutorial/LevelGuide.h"

#include "match/controller/MatchTimeline.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentTypes.h"
#include "platform/input/Input.h"
#include "ui/common/TapKeys.h"

void LevelGuide::Awake() {
    if (Guide_Canvas.IsEmpty())
        if (engine::Transform* canvas = transform().Find("Guide_Canvas")) Guide_Canvas = &canvas->gameObject();
    if (!Guide_Canvas.IsEmpty()) Guide_Canvas->SetActive(false);
}

void LevelGuide::ShowOverlay() {
    world().SetTimeScale(0);
    if (!Guide_Canvas.IsEmpty()) Guide_Canvas->SetActive(true);
    shownOnFrame_ = world().time().frameCount;
    MatchTimeline::RecordInMatch(MatchEventKind::Guide, nullptr, GuideName().c_str());
}

std::string LevelGuide::GuideName() const { return engine::ComponentTypeName(typeid(*this)); }

void LevelGuide::Update() {
    if (finished_ || !overlayShown() || world().time().frameCount == shownOnFrame_) return;
    if (!engine::Input::pointerPressedThisFrame() && !TapKeyPressed()) return;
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
