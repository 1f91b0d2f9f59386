/*
 * Walks the player through a list of menu buttons, driven by one value: a change of index calls
 * ChangeIndex. OnEnter opens the menu tab, completes the target list, subscribes to the clicks and
 * sets index to 0; a click on the current step's button raises it by one. ChangeIndex puts moved
 * buttons back, picks the step's button and shows it at once or leaves it in pendingStep_ for
 * Update to retry. ShowStep measures the button, lifts it under Root and sends the hand there.
 * Targets, Alternates and the two home lists share one numbering, the step.
 */
#include "ui/tutorial/MainGuide.h"

#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/schedule/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTweens.h"
#include "ui/menu/SceneMainUI.h"
#include "ui/panels/UIPanelManager.h"

namespace {

engine::GameObject* Child(engine::Transform& of, const char* name) {
    engine::Transform* child = of.Find(name);
    return child ? &child->gameObject() : nullptr;
}

}  // namespace

void MainGuide::Awake() {
    indexWatch_ = index.Subscribe([this](const int& step) { ChangeIndex(step); });
    if (Root.IsEmpty()) Root = Child(transform(), "Root");
    if (bg.IsEmpty()) bg = Child(transform(), "bg");
    if (HandRoot.IsEmpty()) HandRoot = Child(transform(), "HandRoot");
    if (!HandRoot.IsEmpty()) hand_ = Child(HandRoot->transform(), "hand");
    if (circle.IsEmpty() && !hand_.IsEmpty()) circle = Child(hand_->transform(), "circle");
    skip_ = Child(transform(), "Skip");
    if (auto* skip = skip_.IsEmpty() ? nullptr : skip_->GetComponent<engine::ui::Button>())
        skipClick_ = skip->onClick.Subscribe([this] { Leave(); });
    StartPointerLoops();
    // Homes are taken at load, while the buttons still sit in their own parents; targets given by
    // path are added at the first OnEnter.
    TargetParents.clear();
    TargetSiblingIndex.clear();
    for (const auto& target : Targets) RecordHome(target);
}

// An empty handle, or a button without a parent, gives a home with an empty parent, which PutBack
// takes as "leave it alone".
MainGuide::Home MainGuide::HomeOf(const engine::Handle<engine::ui::Button>& button) {
    Home home;
    engine::Transform* t = button.IsEmpty() ? nullptr : &button->transform();
    if (t && t->parent()) home.parent = &t->parent()->gameObject();
    home.sibling = t ? t->GetSiblingIndex() : 0;
    return home;
}

void MainGuide::RecordHome(const engine::Handle<engine::ui::Button>& target) {
    const Home home = HomeOf(target);
    TargetParents.push_back(home.parent);
    TargetSiblingIndex.push_back(home.sibling);
    targetHomes_.push_back(home);
    // Alternates may be shorter than Targets in the data. Padding it with empty handles keeps the
    // index below, and the one in OnEnter, in range: for the second target targetHomes_ has size
    // 2, so Alternates[1] is read.
    if (Alternates.size() < Targets.size()) Alternates.resize(Targets.size());
    alternateHomes_.push_back(HomeOf(Alternates[targetHomes_.size() - 1]));
}

engine::ui::Button* MainGuide::FindButton(const std::string& path) {
    // "UpgradeUI/A/B" splits into the root "UpgradeUI" and the child path "A/B". A path without a
    // slash finds no button.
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
    if (!button) engine::log::Writef("menu guide: no button at %s", path.c_str());
    return button;
}

void MainGuide::FindTargetsByPath() {
    if (pathsFound_) return;
    // Set before the search, so the paths are tried once; a second run must not append the same
    // targets again.
    pathsFound_ = true;
    for (const std::string& entry : TargetPaths) {
        const std::size_t bar = entry.find('|');
        engine::ui::Button* button = FindButton(entry.substr(0, bar));
        // An entry whose button is not found gets no step, so the entries after it move down one
        // step number.
        if (!button) continue;
        Targets.emplace_back(button);
        Alternates.resize(Targets.size());
        if (bar != std::string::npos) Alternates.back() = FindButton(entry.substr(bar + 1));
        // Comes after the alternate is stored, because RecordHome records the alternate's home as
        // well.
        RecordHome(Targets.back());
    }
}

void MainGuide::StartPointerLoops() {
    if (!hand_.IsEmpty()) {
        engine::ui::RectTransform& rect = engine::ui::EnsureRect(*hand_);
        // The loops run on the hand and its circle while PointAt moves their parent HandRoot, so
        // the bobbing and the travel add up instead of competing.
        engine::ui::DoAnchorPos(rect, {rect.anchoredPosition.x, -35}, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (!circle.IsEmpty())
        engine::DoScale(circle->transform(), {2.5f, 2.5f, 2.5f}, 0.5f)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void MainGuide::Start() { SetActive(false); }

// Switches the parts and not the guide's own object, which keeps Update running. Root is left
// alone, as it may hold lifted buttons.
void MainGuide::SetActive(bool flag) {
    if (!bg.IsEmpty()) bg->SetActive(flag);
    if (!HandRoot.IsEmpty()) HandRoot->SetActive(flag);
    if (!skip_.IsEmpty()) skip_->SetActive(flag);
}

void MainGuide::OnEnter() {
    SetActive(true);
    if (SceneMainUI* menu = SceneMainUI::Instance()) menu->index.SetValue(kMenuTab);
    FindTargetsByPath();  // the upgrade screen is made by now
    if (!HandRoot.IsEmpty()) HandRoot->transform().SetLocalEulerAngles({0, 0, 0});  // a last run left it pointing down
    engine::log::Writef("menu guide: started, %zu steps", Targets.size());
    // The clicks are subscribed before index is set: with no targets, setting it to 0 ends the
    // guide at once, and OnExit must find these subscriptions to clear them.
    clickActions_.clear();
    for (std::size_t step = 0; step < Targets.size(); ++step) {
        const int s = static_cast<int>(step);
        // Both buttons of a step carry the same step number, so a click on either one moves the
        // guide on.
        for (const auto* button : {&Targets[step], &Alternates[step]})
            if (!button->IsEmpty()) clickActions_.push_back((*button)->onClick.Subscribe([this, s] { Advance(s); }));
    }
    index.SetValue(-1);  // a guide left at its first step starts again from there
    index.SetValue(0);
}

// A click moves the guide on only from its own step: a button of another step (reached some
// other way) skips nothing.
void MainGuide::Advance(int fromStep) {
    if (index.Value() == fromStep) index.SetValue(fromStep + 1);
}

// Hides the guide and drops the click subscriptions, which also makes guiding() false. It does not
// move buttons, so PutTargetsBack has to run first, as it does on the paths here that end the
// guide.
void MainGuide::OnExit() {
    pendingStep_ = -1;
    shown_.Reset();
    if (!clickActions_.empty()) engine::log::Write("menu guide: done");
    clickActions_.clear();
    SetActive(false);
}

void MainGuide::Leave() {
    if (!guiding()) return;
    engine::log::Writef("menu guide: left at step %d", index.Value());
    PutTargetsBack();
    OnExit();
}

void MainGuide::PutBack(engine::ui::Button* button, Home& home) {
    if (!button || home.parent.IsEmpty()) return;
    engine::Transform& t = button->transform();
    engine::Transform* parent = &home.parent->transform();
    if (t.parent() != parent) t.SetParent(parent, true);
    t.SetSiblingIndex(home.sibling);
    // PutTargetsBack also visits buttons that were not lifted; their saved layout was never filled
    // in and must not be written over the real one.
    if (!home.lifted) return;
    home.lifted = false;
    if (auto* rect = t.gameObject().GetComponent<engine::ui::RectTransform>()) {
        rect->anchorMin = home.anchorMin;
        rect->anchorMax = home.anchorMax;
        rect->pivot = home.pivot;
        rect->sizeDelta = home.sizeDelta;
        rect->anchoredPosition = home.anchoredPosition;
    }
}

void MainGuide::PutTargetsBack() {
    for (std::size_t i = 0; i < Targets.size() && i < targetHomes_.size(); ++i) {
        PutBack(Targets[i].Get(), targetHomes_[i]);
        if (i < Alternates.size() && i < alternateHomes_.size()) PutBack(Alternates[i].Get(), alternateHomes_[i]);
    }
}

void MainGuide::Lift(engine::ui::Button& button, Home& home) {
    if (Root.IsEmpty()) return;
    engine::Transform& target = button.transform();
    auto* rect = target.gameObject().GetComponent<engine::ui::RectTransform>();
    auto* rootRect = Root->GetComponent<engine::ui::RectTransform>();
    // Where the button is drawn, in Root's units: its rectangle there keeps it in place on
    // screen whatever anchors it had in its own parent.
    engine::Vector2 topLeft, bottomRight;
    // Measured before SetParent, while the rectangle still describes the button in its old place.
    const bool placed = rect && rootRect && rootRect->ScreenToLocal(rect->ScreenCorners()[0], topLeft) &&
                        rootRect->ScreenToLocal(rect->ScreenCorners()[2], bottomRight);
    if (rect) {
        home.lifted = true;
        home.anchorMin = rect->anchorMin, home.anchorMax = rect->anchorMax, home.pivot = rect->pivot;
        home.sizeDelta = rect->sizeDelta, home.anchoredPosition = rect->anchoredPosition;
    }
    target.SetParent(&Root->transform(), true);
    if (!placed) return;
    const engine::Vector2 rootSize = rootRect->rect().size();
    // ScreenToLocal measures from Root's pivot, but the new anchors sit at Root's centre. With
    // Root 1000 wide and pivot x 0 the shift is -500, so a button from 650 to 750 gets width 100
    // and x = 700 - 500 = 200.
    const engine::Vector2 fromCentre = {rootSize.x * (rootRect->pivot.x - 0.5f), rootSize.y * (rootRect->pivot.y - 0.5f)};
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {std::abs(bottomRight.x - topLeft.x), std::abs(bottomRight.y - topLeft.y)};
    rect->anchoredPosition = {(topLeft.x + bottomRight.x) / 2 + fromCentre.x, (topLeft.y + bottomRight.y) / 2 + fromCentre.y};
}

// Chooses afresh at each call, so a button shown or hidden while a step waits changes the result.
// The result is null only when the target is gone and no alternate is shown.
engine::ui::Button* MainGuide::ButtonFor(int step, Home*& home) {
    const auto i = static_cast<std::size_t>(step);
    engine::ui::Button* own = Targets[i].Get();
    engine::ui::Button* alternate = i < Alternates.size() ? Alternates[i].Get() : nullptr;
    const bool ownHidden = !own || !own->gameObject().activeInHierarchy();
    if (ownHidden && alternate && alternate->gameObject().activeInHierarchy()) {
        home = &alternateHomes_[i];
        return alternate;
    }
    home = &targetHomes_[i];
    return own;
}

// Without an interface system (headless) nothing is laid out and every button counts as placed.
bool MainGuide::HasPlaceOnScreen(const engine::ui::Button& button) const {
    if (!engine::ui::UiSystem::Of(world())) return true;
    auto* rect = button.gameObject().GetComponent<engine::ui::RectTransform>();
    if (!rect || !button.gameObject().activeInHierarchy()) return false;
    const engine::Vector2* c = rect->ScreenCorners();
    // Corners 0 and 2 are opposite ones. Less than one pixel in either direction counts as not
    // laid out.
    return std::abs(c[2].x - c[0].x) >= 1 && std::abs(c[2].y - c[0].y) >= 1;
}

void MainGuide::ChangeIndex(int step) {
    if (step < 0) return;
    // Must precede ButtonFor and Lift: a button still under Root would be judged by Root's
    // visibility instead of its own screen's, and lifting it twice would save the lifted layout as
    // its home.
    PutTargetsBack();
    pendingStep_ = -1;
    shown_.Reset();
    // The click on the last step lands here: with 5 targets, step 4 sets index to 5.
    if (step >= static_cast<int>(Targets.size())) {
        OnExit();
        return;
    }
    Home* home = nullptr;
    engine::ui::Button* button = ButtonFor(step, home);
    if (!button) {
        engine::log::Writef("menu guide: step %d has no button; the guide ends", step);
        OnExit();
        return;
    }
    // Turns on the button alone. Under a hidden parent it stays inactive in the hierarchy, and the
    // step then waits like one without layout.
    button->gameObject().SetActive(true);
    if (!HasPlaceOnScreen(*button)) {
        // Made visible just now, or its screen is new: it is laid out in a frame or two.
        pendingStep_ = step;
        waitedFrames_ = 0;
        return;
    }
    ShowStep(*button, *home, step);
}

void MainGuide::ShowStep(engine::ui::Button& button, Home& home, int step) {
    engine::log::Writef("menu guide: step %d, %s", step, button.gameObject().name.c_str());
    shown_ = &button;
    // Where it is drawn now: the move under Root is laid out only in the next frame.
    engine::Vector2 centre{}, size{};
    if (auto* rect = button.gameObject().GetComponent<engine::ui::RectTransform>()) {
        const engine::Vector2* c = rect->ScreenCorners();
        centre = {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        size = {std::abs(c[2].x - c[0].x), std::abs(c[2].y - c[0].y)};
    }
    Lift(button, home);
    PointAt(centre, size.y, step == kPointDownStep);
}

void MainGuide::Update() {
    if (guiding() && engine::Input::GetKeyDown(engine::Key::Escape)) {
        Leave();
        return;
    }
    if (pendingStep_ < 0) return;
    Home* home = nullptr;
    engine::ui::Button* button = ButtonFor(pendingStep_, home);
    if (button && HasPlaceOnScreen(*button)) {
        // Cleared before showing, so that the next Update does not show the same step again.
        const int step = std::exchange(pendingStep_, -1);
        ShowStep(*button, *home, step);
        return;
    }
    // With a limit of 6, five failed tries keep waiting and the sixth ends the guide.
    if (++waitedFrames_ < kLayoutWaitFrames) return;
    engine::log::Writef("menu guide: step %d has no place on screen; the guide ends", pendingStep_);
    pendingStep_ = -1;
    PutTargetsBack();
    OnExit();
}

void MainGuide::PointAt(engine::Vector2 screenCentre, float screenHeight, bool fromAbove) {
    if (HandRoot.IsEmpty()) return;
    engine::ui::RectTransform& hand = engine::ui::EnsureRect(*HandRoot);
    // A click during the 0.7 s move would otherwise leave the old tween pulling the hand to the
    // previous button.
    engine::KillTweensOf(HandRoot->Id());
    engine::Transform* handParent = HandRoot->transform().parent();
    auto* parentRect = handParent ? handParent->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    engine::Vector2 to;
    if (!parentRect || !parentRect->ScreenToLocal(screenCentre, to)) return;
    if (fromAbove) {
        // Screen pixels to the parent's units, then the target's height times the lift above it.
        engine::Vector2 below;
        parentRect->ScreenToLocal({screenCentre.x, screenCentre.y + screenHeight}, below);
        // Measured from the target's centre: a button 50 units high puts the hand 60 units above
        // it, 35 above its top edge.
        to.y -= std::abs(below.y - to.y) * kPointDownLift;  // canvas y runs down
        engine::DoRotate(HandRoot->transform(), {0, 0, 180}, kPointDownSeconds);
    }
    // Unlike Lift this makes no pivot correction, so HandRoot's anchors have to sit at its
    // parent's pivot for the hand to land on the target.
    engine::ui::DoAnchorPos(hand, to, kPointerMoveSeconds);
}
