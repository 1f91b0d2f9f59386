#pragma once
// The menu guide: a hand pointer walks the player through a list of buttons, one at a time.
// Each highlighted button is lifted above the dark background (under "Root") so that it stays
// clickable; its click does its own job and also moves the guide to the next step. After the
// last step every button is back at its own place and the guide is hidden.
//
// A step never shows a button that has no place on screen: it shows its button when that is
// shown, else its alternate (the free video where the coins do not cover a level-up), else its
// button made visible; a button not laid out yet is waited for a few frames, and failing that
// the guide ends. Esc or the "Skip" button leave the guide at any step. Each step, the end and
// the leaving are "menu guide:" lines of the log.
//
// Children: "Root" (the layer above the background), "bg" (the dark background), "HandRoot"
// (the pointer, pinned at the centre of its parent) with "hand" and its "circle", "Skip".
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
    static constexpr int kLayoutWaitFrames = 6;  // a new screen is laid out in one or two

    engine::ReactiveProperty<int> index{-1};
    std::vector<engine::Handle<engine::ui::Button>> Targets;  // in teaching order
    // Targets in other templates than the guide's, by path: "<root>/<child path>", the root
    // being a panel of the catalogue ("UpgradeUI") or "MainMenu", optionally followed by
    // "|<alternate path>". Found when the guide first starts (the panels are made on first
    // use) and added after `Targets`.
    std::vector<std::string> TargetPaths;
    // Each target's alternate (empty: none), taken when the target itself is hidden.
    std::vector<engine::Handle<engine::ui::Button>> Alternates;
    std::vector<engine::Handle<engine::GameObject>> TargetParents;
    std::vector<int> TargetSiblingIndex;
    engine::Handle<engine::GameObject> Root, HandRoot, circle, bg;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnEnter();
    void OnExit();
    // The player leaves the guide (Esc, "Skip"): every button goes back and the guide hides.
    void Leave();
    void SetActive(bool flag);
    void ChangeIndex(int step);

    bool guiding() const { return !clickActions_.empty(); }
    // The button step `step` highlights now (its own or its alternate); nullptr before it shows.
    engine::ui::Button* shownTarget() const { return shown_.Get(); }

private:
    // A button's own place: its parent, its position among the siblings and, once lifted, its
    // layout there.
    struct Home {
        engine::Handle<engine::GameObject> parent;
        int sibling = 0;
        bool lifted = false;
        engine::Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    };

    void FindTargetsByPath();
    engine::ui::Button* FindButton(const std::string& path);
    static Home HomeOf(const engine::Handle<engine::ui::Button>& button);
    void RecordHome(const engine::Handle<engine::ui::Button>& target);
    void PutTargetsBack();
    static void PutBack(engine::ui::Button* button, Home& home);
    // The button of `step` and its home: the target when shown, else a shown alternate, else
    // the target (to be made visible).
    engine::ui::Button* ButtonFor(int step, Home*& home);
    bool HasPlaceOnScreen(const engine::ui::Button& button) const;
    // Shows the step's button above the background and points at it.
    void ShowStep(engine::ui::Button& button, Home& home, int step);
    // Moves `button` under Root where it is drawn now, keeping its layout to put back.
    void Lift(engine::ui::Button& button, Home& home);
    void PointAt(engine::Vector2 screenCentre, float screenHeight, bool fromAbove);
    void StartPointerLoops();
    void Advance(int fromStep);

    engine::Handle<engine::GameObject> hand_, skip_;
    engine::Handle<engine::ui::Button> shown_;
    engine::Subscription indexWatch_, skipClick_;
    std::vector<engine::Subscription> clickActions_;
    bool pathsFound_ = false;
    int pendingStep_ = -1;  // a step waiting for its button's layout
    int waitedFrames_ = 0;
    std::vector<Home> targetHomes_, alternateHomes_;
};
