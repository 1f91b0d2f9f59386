/*
 * Points edge markers at the player's current goals: open exits and unpressed switches for a
 * survivor, discovered survivors for the killer. Every LateUpdate rebuilds the target list, gives
 * target i the marker in slot i, and hides the slots left over. Placement at the screen edge is
 * ScreenEdgeHint's work; this code sets its margins, then tints and turns the marker. Button
 * events fill a list of pressed switches that lasts for one match and keeps those switches out of
 * the targets.
 */
#include "ui/hud/GoalArrows.h"

#include <cmath>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchPause.h"
#include "match/level_objects/ButtonGroup.h"
#include "match/level_objects/ButtonProp.h"
#include "match/level_objects/Door.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/hud/GameUI.h"
#include "ui/menu/SceneMainUI.h"

namespace {

engine::Color ColourOf(GoalKind goal) {
    switch (goal) {
        case GoalKind::Switch: return {1.0f, 0.82f, 0.25f, 0.95f};
        case GoalKind::Exit: return {0.2f, 0.76f, 0.45f, 0.95f};
        case GoalKind::Survivor: break;
    }
    // The Survivor case breaks out to this return, so the function has a result for any value;
    // NameOf is built the same way.
    return {1.0f, 0.25f, 0.2f, 0.95f};
}

const char* NameOf(GoalKind goal) {
    switch (goal) {
        case GoalKind::Switch: return "switch";
        case GoalKind::Exit: return "exit";
        case GoalKind::Survivor: break;
    }
    return "survivor";
}

constexpr float kDegrees = 57.29578f;
constexpr float kSideMargin = 40;       // pixels, half the arrow and a little
constexpr float kTopBottomMargin = 96;  // the HUD's plates, the banner strip

// Canvas units to pixels for the marker's canvas.
float ScreenScale(const engine::GameObject& marker) {
    // Anchored positions are in canvas units while the camera projects to pixels; PointAt needs
    // both in pixels. Without a canvas the two are taken as equal.
    const auto* canvas = marker.GetComponentInParent<engine::ui::Canvas>();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

void Tint(engine::GameObject& marker, engine::Color colour) {
    for (const char* part : {"Dot", "Ring"})
        if (engine::Transform* t = marker.transform().Find(part))
            if (auto* image = t->gameObject().GetComponent<engine::ui::Image>()) image->color = colour;
}

}  // namespace

void GoalArrows::Start() { MakeArrows(); }

void GoalArrows::MakeArrows() {
    made_ = true;
    // Creates only the markers that don't exist, so LateUpdate can call it again after markers
    // were lost.
    for (ScreenEdgeHint& a : arrows_)
        if (!a.marker()) a.Create(world(), kTemplate);
}

void GoalArrows::OnEnable() {
    EventCenter::AddListener<HumanBase*, ButtonProp*>(GameEvents::ButtonDown, this, &GoalArrows::ListenerDoor);
}

void GoalArrows::OnDisable() {
    EventCenter::RemoveListener<HumanBase*, ButtonProp*>(GameEvents::ButtonDown, this, &GoalArrows::ListenerDoor);
    // No LateUpdate would hide the markers while the component is disabled, so they go now.
    HideFrom(0);
}

void GoalArrows::OnDestroy() {
    // world() is used below to destroy the markers, so this stops when no world is current any
    // more.
    if (!engine::World::HasCurrent()) return;
    for (ScreenEdgeHint& a : arrows_) a.Destroy(world());
}

void GoalArrows::ListenerDoor(HumanBase*, ButtonProp* button) {
    // A switch is stored once, and presses beyond kMaxPressed are ignored, which keeps the fixed
    // array in bounds.
    if (button && !Pressed(button) && pressedCount_ < kMaxPressed) pressed_[static_cast<std::size_t>(pressedCount_++)] = button;
}

bool GoalArrows::Pressed(const ButtonProp* button) const {
    for (int i = 0; i < pressedCount_; ++i)
        if (pressed_[static_cast<std::size_t>(i)] == button) return true;
    return false;
}

int GoalArrows::shownCount() const {
    int n = 0;
    for (const ScreenEdgeHint& a : arrows_) n += a.shown() ? 1 : 0;
    return n;
}

namespace {
// Faded out by a canvas group above it (the HUD behind the matchmaking screen).
bool FadedOut(engine::GameObject& object) {
    // Walks up to the root, because a transparent group anywhere above hides the HUD while its
    // objects stay active.
    for (engine::Transform* t = &object.transform(); t; t = t->parent())
        if (auto* group = t->gameObject().GetComponent<engine::ui::CanvasGroup>(); group && group->alpha <= 0) return true;
    return false;
}
}  // namespace

bool GoalArrows::Visible() const {
    engine::GameObject* hud = GameUI::Data.Get();
    // Through the pause they would lie over its buttons; through the matchmaking screen, over
    // its slots.
    return hud && hud->activeInHierarchy() && !SceneMainUI::IsShow && !MatchPause::Paused() && !FadedOut(*hud);
}

// A new match forgets the switches pressed in the last one.
void GoalArrows::Follow(GameManager* match) {
    // Must return for the same match: this runs every frame, and clearing the list each time would
    // bring back arrows to pressed switches.
    if (match == match_.Get()) return;
    match_ = match;
    pressedCount_ = 0;
}

void GoalArrows::LateUpdate() {
    // Searched for only while none is held: a new level's match replaces a destroyed one.
    GameManager* match = match_.IsEmpty() ? world().FindObjectOfType<GameManager>() : match_.Get();
    Follow(match);
    HumanBase* player = GameManager::Player();
    // The player's own death or escape ends its goals, even while the match goes on.
    if (!match || !player || !Visible() || player->IsDead || player->IsWin) {
        HideFrom(0);
        return;
    }
    if (!made_ || !arrows_[0].marker()) MakeArrows();
    std::array<Target, kMaxArrows> targets{};
    const int n = player->IsZombie() ? CollectForKiller(*match, targets) : CollectForSurvivor(*match, targets);
    for (int i = 0; i < n; ++i) Place(i, targets[static_cast<std::size_t>(i)]);
    // If the last frame used three slots and this one has a single target, slot 0 is kept and the
    // rest are hidden.
    HideFrom(n);
}

int GoalArrows::CollectForSurvivor(GameManager& match, std::array<Target, kMaxArrows>& out) const {
    int n = 0;
    for (Door* door : match.doors()) {
        if (!door) continue;
        // A door with nothing left to press is a goal itself; otherwise its group's unpressed
        // switches are. Targets are taken in door order until kMaxArrows is reached.
        if (door->propSize <= 0) {
            if (n < kMaxArrows) out[static_cast<std::size_t>(n++)] = {door->transform().position(), GoalKind::Exit, &door->gameObject()};
            continue;
        }
        ButtonGroup* group = door->groups.Get();
        if (!group) continue;
        for (ButtonProp* button : group->bounds()) {
            if (!button || Pressed(button) || n >= kMaxArrows) continue;
            // Two exits on one group share their switches: one arrow each.
            bool listed = false;
            for (int i = 0; i < n; ++i) listed = listed || out[static_cast<std::size_t>(i)].object == &button->gameObject();
            if (!listed) out[static_cast<std::size_t>(n++)] = {button->transform().position(), GoalKind::Switch, &button->gameObject()};
        }
    }
    return n;
}

int GoalArrows::CollectForKiller(GameManager& match, std::array<Target, kMaxArrows>& out) const {
    int n = 0;
    for (HumanBase* h : match.humanBases) {
        // The killer gets arrows only to survivors it has discovered, so the markers don't give
        // away hidden ones.
        if (!h || n >= kMaxArrows || !h->IsHuman() || h->IsMe() || h->IsDead || h->IsWin || !h->BeDiscovered) continue;
        out[static_cast<std::size_t>(n++)] = {h->Position(), GoalKind::Survivor, &h->gameObject()};
    }
    return n;
}

void GoalArrows::Place(int slot, const Target& target) {
    ScreenEdgeHint& a = arrows_[static_cast<std::size_t>(slot)];
    engine::GameObject* marker = a.marker();
    if (!marker) return;
    // Read before Show changes it; the log test below needs the state of the previous frame.
    const bool was = a.shown();
    // Clear of the HUD's plates along the top and the banner strip along the bottom, in
    // whatever size the window has now.
    a.iconOffsetX = kSideMargin;
    a.iconOffsetY = kTopBottomMargin;
    // With a 1920 by 1080 window the far limits are x 1880 and y 984. They are recomputed on each
    // call, so a resize takes effect at once.
    a.screenX = static_cast<float>(engine::ScreenInfo::width()) - kSideMargin;
    a.screenY = static_cast<float>(engine::ScreenInfo::height()) - kTopBottomMargin;
    a.Show(world(), target.at, target.at);
    const engine::GameObject*& pointing = pointingAt_[static_cast<std::size_t>(slot)];
    // Show may leave the marker hidden. Forgetting the target then makes its next appearance count
    // as new.
    if (!a.shown()) {
        pointing = nullptr;
        return;
    }
    Tint(*marker, ColourOf(target.goal));
    PointAt(*marker, target.at);
    // The log line is written only when a marker appears or changes target, not on every frame.
    if (was && pointing == target.object) return;
    pointing = target.object;
    engine::log::Writef("goal-arrow: %s %s off screen", NameOf(target.goal), target.object->name.c_str());
}

// The arrow's tip (the top of "HUD/EdgeMarker" on "Ring") turns outwards, towards the goal.
void GoalArrows::PointAt(engine::GameObject& marker, engine::Vector3 goal) {
    engine::Camera* camera = ScreenEdgeHint::ViewCamera(world());
    engine::Transform* ring = marker.transform().Find("Ring");
    auto* rect = marker.GetComponent<engine::ui::RectTransform>();
    if (!camera || !ring || !rect) return;
    const engine::Vector3 p = camera->WorldToScreenPoint(goal);
    // Behind the camera the projection is mirrored, as the marker's place is.
    const float gx = p.z < 0 ? static_cast<float>(engine::ScreenInfo::width()) - p.x : p.x;
    // A goal behind the camera is put just below the bottom edge, so the arrow points down,
    // towards the player's back.
    const float gy = p.z < 0 ? -1.0f : p.y;
    const float scale = ScreenScale(marker);
    const float mx = rect->anchoredPosition.x * scale;
    // The anchored y runs in the opposite direction to the screen y of the projection, so it is
    // flipped to compare with gy.
    const float my = static_cast<float>(engine::ScreenInfo::height()) - rect->anchoredPosition.y * scale;
    // At 0 the tip points up; the interface turns counter-clockwise.
    const float angle = std::atan2(mx - gx, gy - my) * kDegrees;
    // For a marker at (1880, 540) and a goal at (2500, 540) the angle is atan2(-620, 0), or -90
    // degrees: a clockwise quarter turn, with the tip pointing right.
    ring->SetLocalEulerAngles({0, 0, angle});
}

// Hides every slot from `slot` on; 0 clears them all.
void GoalArrows::HideFrom(int slot) {
    for (int i = slot; i < kMaxArrows; ++i) {
        arrows_[static_cast<std::size_t>(i)].Hide();
        pointingAt_[static_cast<std::size_t>(i)] = nullptr;
    }
}
