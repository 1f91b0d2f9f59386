#pragma once
// The menu guide: a hand pointer walks the player through a list of buttons, one at a time.
// Each highlighted button is lifted above the dark background (under "Root") so that it stays
// clickable; its click does its own job and also moves the guide to the next step. After the
// last step every button is back at its own place and the guide is hidden.
//
// Children: "Root" (the layer above the background), "bg" (the dark background), "HandRoot"
// (the pointer, pinned at the centre of its parent) with "hand" and its "circle".
#include <memory>
#include <string>
#include <vector>

#include "foundation/singleton/Singleton.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/reactive/Observable.h"
#include "platform/reactive/Subscription.h"

namespace engine {
class Transform;
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

class MainGuide : public Singleton<MainGuide> {
public:
    // The guide's template: its own canvas above the menu and the panels.
    static constexpr const char* kTemplate = "ui/MainGuide";
    static constexpr int kMenuTab = 3;
    static constexpr float kPointerMoveSeconds = 0.7f;
    static constexpr int kPointDownStep = 3;
    static constexpr float kPointDownLift = 1.2f;  // target heights above the target
    static constexpr float kPointDownSeconds = 0.3f;
    static constexpr int kLayoutWaitFrames = 3;

    engine::ReactiveProperty<int> index{-1};
    std::vector<engine::Handle<engine::ui::Button>> Targets;  // in teaching order
    // Targets in other templates than the guide's, by path: "<root>/<child path>", the root
    // being a panel of the catalogue ("UpgradeUI") or "MainMenu". Found when the guide first
    // starts (the panels are made on first use) and added after `Targets`.
    std::vector<std::string> TargetPaths;
    std::vector<engine::Handle<engine::GameObject>> TargetParents;
    std::vector<int> TargetSiblingIndex;
    engine::Handle<engine::GameObject> Root, HandRoot, circle, bg;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnEnter();
    void OnExit();
    void SetActive(bool flag);
    void ChangeIndex(int step);

    bool guiding() const { return !clickActions_.empty(); }

private:
    void FindTargetsByPath();
    void RecordHome(const engine::Handle<engine::ui::Button>& target);
    void PutTargetsBack();
    // Moves target `step` under Root where it is drawn now, keeping its layout to put back.
    void Lift(int step);
    bool TargetsAwaitLayout() const;
    void PointAt(engine::Vector2 screenCentre, float screenHeight, bool fromAbove);
    void StartPointerLoops();

    engine::Handle<engine::GameObject> hand_;
    engine::Subscription indexWatch_;
    std::vector<engine::Subscription> clickActions_;
    bool pathsFound_ = false;
    bool startPending_ = false;  // the first step waits for its screen's layout
    int waitedFrames_ = 0;
    // A lifted target's own layout, for putting it back as it was.
    struct HomeRect {
        bool lifted = false;
        engine::Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    };
    std::vector<HomeRect> homeRects_;
};
