#pragma once
// The menu guide: a hand pointer walks the player through a list of buttons, one at a time.
// Each highlighted button is lifted above the dark background (under "Root") so that it stays
// clickable; its click does its own job and also moves the guide to the next step. After the
// last step every button is back at its own place and the guide is hidden.
//
// Children: "Root" (the layer above the background), "bg" (the dark background), "HandRoot"
// (the pointer, pinned at the centre of its parent) with "hand" and its "circle".
#include <memory>
#include <vector>

#include "foundation/singleton/Singleton.h"
#include "platform/core/Handle.h"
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
    static constexpr int kMenuTab = 3;
    static constexpr float kPointerMoveSeconds = 0.7f;
    static constexpr int kPointDownStep = 3;
    static constexpr float kPointDownLift = 1.2f;  // target heights above the target
    static constexpr float kPointDownSeconds = 0.3f;

    engine::ReactiveProperty<int> index{-1};
    std::vector<engine::Handle<engine::ui::Button>> Targets;  // in teaching order
    std::vector<engine::Handle<engine::GameObject>> TargetParents;
    std::vector<int> TargetSiblingIndex;
    engine::Handle<engine::GameObject> Root, HandRoot, circle, bg;

    void Awake() override;
    void Start() override;

    void OnEnter();
    void OnExit();
    void SetActive(bool flag);
    void ChangeIndex(int step);

    bool guiding() const { return !clickActions_.empty(); }

private:
    void PutTargetsBack();
    void PointAt(engine::Transform& target, bool fromAbove);
    void StartPointerLoops();

    engine::Handle<engine::GameObject> hand_;
    engine::Subscription indexWatch_;
    std::vector<engine::Subscription> clickActions_;
};
