/*
 * Runs a step-by-step tutorial driven by the reactive `index`: Awake subscribes ChangeIndex to it,
 * OnEnter sets it to 0, and a click on a target adds one. Each change first returns lifted buttons
 * to their parents, then lifts the new target under Root and sends the pointer to it, and a step
 * past the end closes the guide. TargetParents, TargetSiblingIndex and homeRects_ are parallel to
 * Targets, so a target and its home record must be added together. Screen positions are read
 * before reparenting, and the first step can be held back by Update until the targets have a size.
 */
#include "ui/tutorial/MainGuide.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/schedule/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "platform/core/Log.h"
#include "ui/menu/SceneMainUI.h"
#include "ui/panels/UIPanelManager.h"

namespace {

// Null when the child is missing, which leaves the handle empty; the code using these parts checks
// for that.
engine::GameObject* Child(engine::Transform& of, const char* name) {
    engine::Transform* child = of.Find(name);
    return child ? &child->gameObject() : nullptr;
}


}  // namespace

// Handles already assigned are kept and the others are looked up by name. The order matters:
// `hand` is searched under HandRoot and `circle` under `hand`, and the pointer loops need both.
void MainGuide::Awake() {
    indexWatch_ = index.Subscribe([this](const int& step) { ChangeIndex(step); });
    if (Root.IsEmpty()) Root = Child(transform(), "Root");
    if (bg.IsEmpty()) bg = Child(transform(), "bg");
    if (HandRoot.IsEmpty()) HandRoot = Child(transform(), "HandRoot");
    if (!HandRoot.IsEmpty()) hand_ = Child(HandRoot->transform(), "hand");
    if (circle.IsEmpty() && !hand_.IsEmpty()) circle = Child(hand_->transform(), "circle");
    StartPointerLoops();
    TargetParents.clear();
    TargetSiblingIndex.clear();
    // Homes are recorded before any step can move a button, so they describe the untouched
    // hierarchy.
    for (const auto& target : Targets) RecordHome(target);
}

// Appends one entry to each parallel list even for an empty target, so that index i keeps meaning
// the same button in all of them. A target without a parent gets an empty home, and PutTargetsBack
// skips it.
void MainGuide::RecordHome(const engine::Handle<engine::ui::Button>& target) {
    engine::Transform* t = target.IsEmpty() ? nullptr : &target->transform();
    TargetParents.emplace_back(t && t->parent() ? &t->parent()->gameObject() : nullptr);
    TargetSiblingIndex.push_back(t ? t->GetSiblingIndex() : 0);
    homeRects_.emplace_back();
}

// Splits each path at its first slash: "UpgradeUI/a/b" looks up the panel "UpgradeUI" and then its
// descendant "a/b". A path with no slash, an unknown root or a child without a Button is logged
// and dropped, so later targets move up one step.
void MainGuide::FindTargetsByPath() {
    if (pathsFound_) return;
    // Set before the search, so a second OnEnter does not append the same buttons again.
    pathsFound_ = true;
    for (const std::string& path : TargetPaths) {
        const std::size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        engine::Transform* root = nullptr;
        if (rootName == "MainMenu") {
            if (SceneMainUI* menu = SceneMainUI::Instance()) root = &menu->transform();
        } else if (BasePanel* panel = UIPanelManager::Instance().GetPanel(rootName)) {
            root = &panel->transform();
        }
        engine::Transform* found = root && slash != std::string::npos ? root->Find(path.substr(slash + 1)) : nullptr;
        auto* button = found ? found->gameObject().GetComponent<engine::ui::Button>() : nullptr;
        if (!button) {
            engine::log::Writef("menu guide: no button at %s", path.c_str());
            continue;
        }
        Targets.emplace_back(button);
        RecordHome(Targets.back());
    }
}

// Starts two endless half-second yoyo tweens: the hand moves between its own height and -35, and
// the circle grows to 2.5 and back. They act on children of HandRoot, apart from the tweens
// PointAt starts on HandRoot itself.
void MainGuide::StartPointerLoops() {
    if (!hand_.IsEmpty()) {
        engine::ui::RectTransform& rect = engine::ui::EnsureRect(*hand_);
        engine::ui::DoAnchorPos(rect, {rect.anchoredPosition.x, -35}, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (!circle.IsEmpty())
        engine::DoScale(circle->transform(), {2.5f, 2.5f, 2.5f}, 0.5f)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void MainGuide::Start() { SetActive(false); }

// Root is not switched here, just the background and the pointer.
void MainGuide::SetActive(bool flag) {
    if (!bg.IsEmpty()) bg->SetActive(flag);
    if (!HandRoot.IsEmpty()) HandRoot->SetActive(flag);
}

void MainGuide::OnEnter() {
    SetActive(true);
    if (SceneMainUI* menu = SceneMainUI::Instance()) menu->index.SetValue(kMenuTab);
    // Must come before the click subscriptions and the layout test below, which both go through
    // the completed Targets list.
    FindTargetsByPath();  // the upgrade screen is made by now
    if (!HandRoot.IsEmpty()) HandRoot->transform().SetLocalEulerAngles({0, 0, 0});  // a last run left it pointing down
    engine::log::Writef("menu guide: started, %zu steps", Targets.size());
    // Drops subscriptions of an earlier run, so that one click does not advance the guide twice.
    clickActions_.clear();
    for (const auto& target : Targets) {
        if (target.IsEmpty()) continue;
        clickActions_.push_back(target->onClick.Subscribe([this] { index.SetValue(index.Value() + 1); }));
    }
    // The first step waits until its screen has been laid out (a frame or two, the first time).
    waitedFrames_ = 0;
    startPending_ = TargetsAwaitLayout();
    if (!startPending_) index.SetValue(0);
}

void MainGuide::OnExit() {
    // Without this, Update could still start step 0 after the guide was closed.
    startPending_ = false;
    if (!clickActions_.empty()) engine::log::Write("menu guide: done");
    clickActions_.clear();
    SetActive(false);
}

// Goes over all targets, not just the last one lifted, so it can be called at any step and
// repeated without harm. The parent is restored before the sibling index, because that index
// counts places within the parent.
void MainGuide::PutTargetsBack() {
    for (std::size_t i = 0; i < Targets.size() && i < TargetParents.size(); ++i) {
        if (Targets[i].IsEmpty() || TargetParents[i].IsEmpty()) continue;
        engine::Transform& t = Targets[i]->transform();
        engine::Transform* home = &TargetParents[i]->transform();
        if (t.parent() != home) t.SetParent(home, true);
        t.SetSiblingIndex(TargetSiblingIndex[i]);
        HomeRect& saved = homeRects_[i];
        // Layout is written back just for a target that Lift saved, and after SetParent, so
        // whatever the move did to the rectangle is overwritten.
        if (!saved.lifted) continue;
        saved.lifted = false;
        if (auto* rect = t.gameObject().GetComponent<engine::ui::RectTransform>()) {
            rect->anchorMin = saved.anchorMin;
            rect->anchorMax = saved.anchorMax;
            rect->pivot = saved.pivot;
            rect->sizeDelta = saved.sizeDelta;
            rect->anchoredPosition = saved.anchoredPosition;
        }
    }
}

// Reparents the target under Root and rewrites its rectangle so that it stays where it was drawn.
// The corners are converted and the old layout saved before SetParent, since both would be lost
// after it. If the conversion fails, the button is still moved, with the layout SetParent leaves.
void MainGuide::Lift(int step) {
    if (Root.IsEmpty()) return;
    engine::Transform& target = Targets[step]->transform();
    auto* rect = target.gameObject().GetComponent<engine::ui::RectTransform>();
    auto* rootRect = Root->GetComponent<engine::ui::RectTransform>();
    // Where the button is drawn, in Root's units: its rectangle there keeps it in place on
    // screen whatever anchors it had in its own parent.
    engine::Vector2 topLeft, bottomRight;
    const bool placed = rect && rootRect && rootRect->ScreenToLocal(rect->ScreenCorners()[0], topLeft) &&
                        rootRect->ScreenToLocal(rect->ScreenCorners()[2], bottomRight);
    if (rect)
        homeRects_[step] = {true, rect->anchorMin, rect->anchorMax, rect->pivot, rect->sizeDelta, rect->anchoredPosition};
    target.SetParent(&Root->transform(), true);
    if (!placed) return;
    const engine::Vector2 rootSize = rootRect->rect().size();
    // Local points are measured from Root's pivot, but the new anchor is Root's centre. With a
    // width of 1000 and pivot.x 0 the offset is -500, so a button centred at local x 300 gets
    // anchored x -200. A centred pivot gives no offset.
    const engine::Vector2 fromCentre = {rootSize.x * (rootRect->pivot.x - 0.5f), rootSize.y * (rootRect->pivot.y - 0.5f)};
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {std::abs(bottomRight.x - topLeft.x), std::abs(bottomRight.y - topLeft.y)};
    rect->anchoredPosition = {(topLeft.x + bottomRight.x) / 2 + fromCentre.x, (topLeft.y + bottomRight.y) / 2 + fromCentre.y};
}

// Negative steps are ignored, which covers the initial -1. Buttons go home before the end test, so
// the last one is restored before OnExit; with no targets, step 0 is already past the end.
void MainGuide::ChangeIndex(int step) {
    if (step < 0) return;
    PutTargetsBack();
    if (step >= static_cast<int>(Targets.size())) {
        OnExit();
        return;
    }
    if (Targets[step].IsEmpty()) return;
    engine::log::Writef("menu guide: step %d", step);
    engine::Transform& target = Targets[step]->transform();
    target.gameObject().SetActive(true);
    // Where it is drawn now: the move under Root is laid out only in the next frame.
    engine::Vector2 centre{}, size{};
    if (auto* rect = target.gameObject().GetComponent<engine::ui::RectTransform>()) {
        const engine::Vector2* c = rect->ScreenCorners();
        // Corners 0 and 2 are opposite: (100, 200) and (300, 280) give centre (200, 240) and size
        // (200, 80).
        centre = {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        size = {std::abs(c[2].x - c[0].x), std::abs(c[2].y - c[0].y)};
    }
    Lift(step);
    PointAt(centre, size.y, step == kPointDownStep);
}

void MainGuide::Update() {
    if (!startPending_) return;
    // The counter rises just while layout is missing. Two updates can return here; on the third, 3
    // < 3 fails and the guide starts anyway, so a target that never gets a size cannot block it.
    if (TargetsAwaitLayout() && ++waitedFrames_ < kLayoutWaitFrames) return;
    startPending_ = false;
    index.SetValue(0);
}

// Buttons of a screen made for the guide have no place on screen until first laid out.
bool MainGuide::TargetsAwaitLayout() const {
    // Without path targets there is no screen made for the guide to wait for.
    if (TargetPaths.empty()) return false;
    for (const auto& target : Targets) {
        auto* rect = target.IsEmpty() ? nullptr : target->gameObject().GetComponent<engine::ui::RectTransform>();
        if (!rect) continue;
        const engine::Vector2* c = rect->ScreenCorners();
        // A side shorter than one pixel counts as not laid out.
        if (std::abs(c[2].x - c[0].x) < 1 || std::abs(c[2].y - c[0].y) < 1) return true;
    }
    return false;
}

void MainGuide::PointAt(engine::Vector2 screenCentre, float screenHeight, bool fromAbove) {
    if (HandRoot.IsEmpty()) return;
    engine::ui::RectTransform& hand = engine::ui::EnsureRect(*HandRoot);
    // Stops a move still running from the previous step, which would pull the pointer towards the
    // old target.
    engine::KillTweensOf(HandRoot->Id());
    engine::Transform* handParent = HandRoot->transform().parent();
    auto* parentRect = handParent ? handParent->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    engine::Vector2 to;
    if (!parentRect || !parentRect->ScreenToLocal(screenCentre, to)) return;
    if (fromAbove) {
        // Screen pixels to the parent's units, then the target's height times the lift above it.
        engine::Vector2 below;
        parentRect->ScreenToLocal({screenCentre.x, screenCentre.y + screenHeight}, below);
        // If the target is 50 units high and to.y is 100, the pointer goes to 100 - 50 * 1.2 = 40,
        // above the target.
        to.y -= std::abs(below.y - to.y) * kPointDownLift;  // canvas y runs down
        engine::DoRotate(HandRoot->transform(), {0, 0, 180}, kPointDownSeconds);
    }
    engine::ui::DoAnchorPos(hand, to, kPointerMoveSeconds);
}
