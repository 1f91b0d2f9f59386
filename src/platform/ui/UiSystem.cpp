/*
 * Runs the interface of one World: layout, drawing, pointer input and text entry. A pass (Run)
 * sorts the root canvases and walks each object tree, placing rectangles, recording raycast
 * targets and, when drawing, filling the quad list. Hit tests repeat the same pass without
 * drawing, so both work from one set of placement rules. Dispatch lets the press decide whether
 * the interface or the game owns a pointer, and later moves and the release follow that decision.
 * Typed text and keys go to the field that Focus last chose.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace engine::ui {
namespace {

// A function-local static exists from its first use, so it is ready however early a UiSystem is
// constructed. The pointers are not owned: the constructor adds them and the destructor takes them
// out.
std::vector<UiSystem*>& Systems() {
    static std::vector<UiSystem*> systems;
    return systems;
}

// The toolkit components of one object, sorted by kind.
struct Node {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    HorizontalLayoutGroup* layout = nullptr;
    Selectable* selectable = nullptr;
    // When the field is the object's first selectable component, this points to the same component
    // as selectable, under its derived type.
    InputField* input = nullptr;
};

// The first component of a kind wins and later ones are ignored. Disabled components are gathered
// too, so users of the Node check isActiveAndEnabled where it matters.
Node Gather(const GameObject& g) {
    Node n;
    for (const auto& c : g.components()) {
        if (c->IsDestroying()) continue;
        auto* u = dynamic_cast<UiBehaviour*>(c.get());
        if (!u) continue;
        // The static_casts rely on the kind alone: a component that reports UiKind::Layout must be
        // a HorizontalLayoutGroup. The Selectable kind covers several handler classes, hence the
        // dynamic_casts there.
        switch (u->uiKind()) {
            case UiKind::Rect: if (!n.rect) n.rect = static_cast<RectTransform*>(u); break;
            case UiKind::Graphic: if (!n.graphic) n.graphic = static_cast<Graphic*>(u); break;
            case UiKind::CanvasGroup: if (!n.group) n.group = static_cast<CanvasGroup*>(u); break;
            case UiKind::Layout: if (!n.layout) n.layout = static_cast<HorizontalLayoutGroup*>(u); break;
            case UiKind::Selectable:
                if (!n.selectable) n.selectable = dynamic_cast<Selectable*>(u);
                if (!n.input) n.input = dynamic_cast<InputField*>(u);
                break;
            default: break;
        }
    }
    return n;
}

// Screen corners of `r` (top-left, top-right, bottom-right, bottom-left); false when one is
// behind the camera.
bool ScreenCorners(const UiRect& r, const Affine2& toCanvas, const CanvasProjection& p, Vector2 out[4]) {
    // On failure out may be partly written; Visit then overwrites all four corners.
    const Vector2 local[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
    for (int i = 0; i < 4; ++i)
        if (!p.ToScreen(toCanvas.Apply(local[i]), out[i])) return false;
    return true;
}

// Orders canvases for drawing: world-space first, then by sortingOrder, then enable order.
bool DrawsBefore(const Canvas* a, const Canvas* b) {
    // An overlay canvas with sortingOrder -5 still draws after a world-space one with 10, because
    // the mode is compared first.
    const bool aWorld = a->renderMode == RenderMode::WorldSpace, bWorld = b->renderMode == RenderMode::WorldSpace;
    if (aWorld != bWorld) return aWorld;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->enableSerial() < b->enableSerial();
}

}  // namespace

// The reserved sizes are starting capacities, not limits; they spare the first frames repeated
// growth.
UiSystem::UiSystem(World& world) : world_(world) {
    list_.quads.reserve(4096);
    list_.changedImages.reserve(16);
    canvases_.reserve(64);
    raycastTargets_.reserve(1024);
    Systems().push_back(this);
}

UiSystem::~UiSystem() { std::erase(Systems(), this); }

// Compares worlds by address; nullptr when no UiSystem was made for this one.
UiSystem* UiSystem::Of(const World& world) {
    for (UiSystem* s : Systems())
        if (&s->world_ == &world) return s;
    return nullptr;
}

void UiSystem::SetScreenSize(int width, int height) {
    // A window of 0 by 0 counts as 1 by 1, so that canvas scales are not worked out from an empty
    // screen.
    screen_ = {static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
}

// ---------------------------------------------------------------------------------------
// Layout and drawing

const UiDrawList& UiSystem::BuildDrawList() {
    Run(true);
    return list_;
}

// With draw false the list of the last drawn frame stays intact, so Raycast may run between
// frames. The changed glyph pages are taken after the walk, since drawing text can still add
// glyphs, and a hit test leaves them for the next drawing pass.
void UiSystem::Run(bool draw) {
    CollectCanvases();
    raycastTargets_.clear();
    if (draw) list_.Clear();
    for (Canvas* c : canvases_) WalkCanvas(*c, draw);
    if (draw) Fonts::Get().TakeChangedPages(list_.changedImages);
}

void UiSystem::CollectCanvases() {
    canvases_.clear();
    // Nested canvases are left out because Visit reaches them through their parents; collecting
    // them as well would draw them twice.
    for (Canvas* c : Canvas::Enabled())
        if (&c->world() == &world_ && c->isActiveAndEnabled() && !c->IsNested()) canvases_.push_back(c);
    // Insertion sort: a handful of canvases, and std::stable_sort may allocate.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && DrawsBefore(canvases_[j], canvases_[j - 1]); --j)
            std::swap(canvases_[j], canvases_[j - 1]);
}

void UiSystem::WalkCanvas(Canvas& canvas, bool draw) {
    RectTransform& root = EnsureRect(canvas.gameObject());
    CanvasProjection projection;
    if (canvas.renderMode == RenderMode::ScreenSpaceOverlay) {
        const auto* scaler = canvas.gameObject().GetComponent<CanvasScaler>();
        const float scale = scaler && scaler->isActiveAndEnabled() ? scaler->ScaleFor(screen_) : 1.0f;
        canvas.SetScaleFactor(scale);
        // At scale 1.5 a 1920 by 1080 screen is 1280 by 720 canvas units. With the pivot at (0.5,
        // 0.5) the translation is (960, 540), so the local corner (-640, -360) lands on (0, 0).
        const Vector2 size{screen_.x / scale, screen_.y / scale};
        // The canvas's top-left corner on the screen's, canvas units scaled to pixels.
        const Affine2 toScreen = Affine2::Translate({root.pivot.x * screen_.x, root.pivot.y * screen_.y}) *
                                 Affine2::Scale(scale);
        root.PlaceAsRoot(size, toScreen);
        projection.pixelScale = scale;
    } else {
        // A canvas's own worldToScreen takes precedence over the system's camera.
        projection.project = canvas.worldToScreen ? &canvas.worldToScreen : camera_ ? &camera_ : nullptr;
        if (!projection.project) return;  // no camera: nothing to draw or hit
        const Transform& t = canvas.transform();
        projection.world = true;
        // Subtracting the transformed origin leaves one canvas unit along each axis, with the
        // object's rotation and scale included. At (5, 2, 0), unrotated and scaled by 0.01, axisX
        // is (0.01, 0, 0) and axisY is (0, -0.01, 0).
        projection.origin = t.TransformPoint(Vector3::Zero());
        projection.axisX = t.TransformPoint(Vector3::Right()) - projection.origin;
        projection.axisY = t.TransformPoint(Vector3{0, -1, 0}) - projection.origin;  // canvas y runs down
        // No screen sets the size here, so the root keeps its sizeDelta. The identity map leaves
        // points in canvas units for the projection to carry into the world.
        root.PlaceAsRoot(root.sizeDelta, Affine2{});
        canvas.SetScaleFactor(1);
    }
    Visit(canvas.gameObject(), Frame{}, projection, draw, true);
}

// Depth first, the object before its children and earlier siblings before later ones. list_ and
// raycastTargets_ therefore run back to front, which Raycast relies on.
void UiSystem::Visit(GameObject& object, const Frame& parent, const CanvasProjection& projection, bool draw,
                     bool root) {
    const Node n = Gather(object);
    if (!n.rect) return;  // not part of the interface: neither it nor its children draw
    if (!root) n.rect->Place(parent.rect, parent.toCanvas);

    Frame f{n.rect->rect(), n.rect->toCanvas(), parent.alpha, parent.interactable, parent.blocksRaycasts};
    // Group alphas multiply, so 0.5 inside 0.5 gives 0.25. The flags can only be switched off on
    // the way down: an inner group cannot restore what an outer one denies.
    if (n.group && n.group->isActiveAndEnabled()) {
        f.alpha *= n.group->alpha;
        f.interactable = f.interactable && n.group->interactable;
        f.blocksRaycasts = f.blocksRaycasts && n.group->blocksRaycasts;
    }
    Vector2 corners[4];
    const bool onScreen = ScreenCorners(f.rect, f.toCanvas, projection, corners);
    // Four equal corners form a quad that QuadContains rejects, and they replace any placement
    // left from an earlier pass.
    if (!onScreen) corners[0] = corners[1] = corners[2] = corners[3] = Vector2{-1e9f, -1e9f};
    n.rect->SetScreenCorners(corners, !projection.world);

    // Comes before Populate so that the tint is in place when the graphic draws. It also runs in
    // hit-test passes, which brings the group's permission up to date before Dispatch asks
    // IsInteractable.
    if (n.selectable) {
        n.selectable->SetGroupAllows(f.interactable);
        n.selectable->ApplyTint(n.graphic);
    }
    if (n.graphic && n.graphic->isActiveAndEnabled()) {
        if (draw) {
            QuadSink sink(list_, f.toCanvas, projection, f.alpha);
            n.graphic->Populate(sink, f.rect);
        }
        // Alpha plays no part here: a fully transparent graphic still catches the pointer unless
        // raycastTarget or a group's blocksRaycasts is off.
        if (n.graphic->raycastTarget && f.blocksRaycasts && onScreen) raycastTargets_.push_back({n.graphic, n.rect});
    }
    // Must come before the loop below, where each child is placed from the values the layout has
    // just set.
    if (n.layout && n.layout->isActiveAndEnabled()) n.layout->Arrange(f.rect);

    const auto& children = object.transform().children();
    // Indexing with the size read anew each turn keeps the loop valid if the list grows during a
    // visit.
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->gameObject();
        if (child.activeInHierarchy() && !child.IsDestroying()) Visit(child, f, projection, draw, false);
    }
    // The caret goes over the field's text, which is drawn among its children.
    if (draw && n.input && n.input->isFocused()) DrawCaret(*n.input, projection, f.alpha);
}

void UiSystem::DrawCaret(const InputField& field, const CanvasProjection& projection, float alpha) {
    // Uses unscaledTime, the clock that Focus hands to BeginEdit.
    if (!field.CaretVisible(world_.time().unscaledTime)) return;
    const Text* text = field.textComponent.Get();
    if (!text || !text->isActiveAndEnabled()) return;
    const auto* rect = text->gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const TextLayout& layout = text->layout();
    const Vector2 top = layout.CaretTop(field.caretPosition());
    // The line height is 0 until the text has been laid out, and the font size stands in for it.
    const float height = layout.lineHeight() > 0 ? layout.lineHeight() : static_cast<float>(text->fontSize);
    QuadSink sink(list_, rect->toCanvas(), projection, alpha);
    // Centred on the caret place: a width of 2 at x = 10 covers 9 to 11.
    sink.AddRect({top.x - field.caretWidth * 0.5f, top.y, field.caretWidth, height}, {0, 0, 1, 1}, nullptr,
                 field.caretColor);
}

// ---------------------------------------------------------------------------------------
// Pointer

Graphic* UiSystem::Raycast(Vector2 screen) {
    // Lays everything out again first, so the test sees changes made since the last frame. The
    // loop then runs from the last target, the topmost, down to index 0; with no targets it ends
    // at once.
    Run(false);
    for (std::size_t i = raycastTargets_.size(); i-- > 0;)
        if (QuadContains(raycastTargets_[i].rect->ScreenCorners(), screen)) return raycastTargets_[i].graphic;
    return nullptr;
}

// Climbs from the hit graphic to the nearest object with an active handler, so a press on a
// button's label finds the button. A handler that is not interactable is returned as well, and
// Dispatch then swallows the press instead of trying something behind it.
PointerHandler* UiSystem::HandlerFor(const Graphic& hit) {
    for (const Transform* t = &hit.transform(); t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        for (const auto& c : g.components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->isActiveAndEnabled() && !h->IsDestroying())
                return h;
        // The press stays inside the canvas it hit.
        if (const auto* canvas = g.GetComponent<Canvas>(); canvas && !canvas->IsNested()) break;
    }
    return nullptr;
}

UiSystem::DispatchResult UiSystem::Dispatch(const PointerEvent& e) {
    assert(e.pointerId >= 0 && e.pointerId < kMaxPointers);
    // Repeats the assert's condition because asserts vanish when NDEBUG is defined.
    if (e.pointerId < 0 || e.pointerId >= kMaxPointers) return {};
    PointerState& s = pointers_[static_cast<std::size_t>(e.pointerId)];
    GameTouch& touch = touches_[static_cast<std::size_t>(e.pointerId)];

    switch (e.phase) {
        case PointerPhase::Press: {
            if (s.down) ReleasePress(s, e, false);  // a release we never saw
            Graphic* hit = Raycast(e.position);
            s.down = true;
            // Nothing was hit, so the pointer belongs to the game until its release, even if it
            // later moves over the interface. The touch record is filled before OnNext, so
            // observers that query gameTouch see the new press.
            if (!hit) {
                Focus(nullptr);
                s.gameTouch = true;
                touch.down = true;
                touch.position = touch.pressPosition = e.position;
                touch.pressFrame = nextFrame();
                gameTouches_.OnNext(e);
                return {false, true};
            }
            s.overUi = true;
            PointerHandler* h = HandlerFor(*hit);
            // The press still counts as over the interface: s.pressed stays empty, and later moves
            // reach neither a handler nor the game.
            if (!h || !h->IsInteractable()) {
                Focus(nullptr);
                return {true, false};
            }
            // A handle rather than a raw pointer, because the handler may be destroyed before the
            // next event.
            s.pressed = Handle<PointerHandler>(h);
            s.pressAt = e.position;
            // The cast gives null for other handlers, so pressing a button ends the editing of a
            // field.
            Focus(dynamic_cast<InputField*>(h));
            h->OnPointerDown(e);
            return {true, false};
        }
        case PointerPhase::Move:
            if (s.gameTouch) {
                touch.position = e.position;
                gameTouches_.OnNext(e);
                return {false, true};
            }
            if (PointerHandler* h = s.pressed.Get()) {
                // The hand-over may replace s.pressed, so it is fetched again and the scroll list
                // receives this same move as its first OnDrag.
                HandOverToScroll(s, *h, e);
                if (PointerHandler* held = s.pressed.Get()) held->OnDrag(e);
            }
            return {s.overUi, false};
        case PointerPhase::Release:
        case PointerPhase::Cancel: {
            // Copied out first because ReleasePress resets the state.
            const DispatchResult result{s.overUi, s.gameTouch};
            ReleasePress(s, e, e.phase == PointerPhase::Release);
            return result;
        }
    }
    return {};
}

// Gives a press to the nearest enclosing ScrollRect once it has moved vertically by more than
// kDragSlop; sideways movement does not count. The former handler gets OnPointerUp but no click,
// since ReleasePress will then find the list in s.pressed.
void UiSystem::HandOverToScroll(PointerState& s, PointerHandler& held, const PointerEvent& e) {
    if (dynamic_cast<ScrollRect*>(&held)) return;
    if (std::abs(e.position.y - s.pressAt.y) <= ScrollRect::kDragSlop) return;
    Transform* above = held.transform().parent();
    ScrollRect* list = nullptr;
    for (; above && !list; above = above->parent()) list = above->gameObject().GetComponent<ScrollRect>();
    if (!list || !list->isActiveAndEnabled()) return;
    held.OnPointerUp(e);
    list->TakeDrag(s.pressAt);
    s.pressed = Handle<PointerHandler>(list);
}

void UiSystem::ReleasePress(PointerState& s, const PointerEvent& e, bool click) {
    GameTouch& touch = touches_[static_cast<std::size_t>(e.pointerId)];
    PointerHandler* h = s.pressed.Get();
    const bool wasGameTouch = s.gameTouch;
    // Reset before the callbacks run, so that code called from them already finds the pointer up.
    s = PointerState{};
    if (wasGameTouch) {
        touch.down = false;
        touch.position = e.position;
        touch.releaseFrame = nextFrame();
        PointerEvent release = e;
        // The event may be a Cancel, or a new Press after a lost release; game observers see a
        // Release in each case.
        release.phase = PointerPhase::Release;
        gameTouches_.OnNext(release);
        return;
    }
    if (!h) return;
    h->OnPointerUp(e);
    if (!click || !h->isActiveAndEnabled()) return;
    // A click needs the release to land on the handler that was pressed. Moving off a button and
    // back still clicks it, and label and background count alike because both lead to the same
    // handler.
    if (Graphic* hit = Raycast(e.position); hit && HandlerFor(*hit) == h) h->OnPointerClick(e);
}

// False once the pointer is released, so hovering does not count.
bool UiSystem::IsPointerOverUi(int pointerId) const {
    if (pointerId < 0 || pointerId >= kMaxPointers) return false;
    const PointerState& s = pointers_[static_cast<std::size_t>(pointerId)];
    return s.down && s.overUi;
}

const UiSystem::GameTouch& UiSystem::gameTouch(int pointerId) const {
    // Static so that the returned reference stays valid for an id out of range.
    static const GameTouch kNone;
    if (pointerId < 0 || pointerId >= kMaxPointers) return kNone;
    return touches_[static_cast<std::size_t>(pointerId)];
}

// Compares frame numbers and not the down flag, so a tap pressed and released between two frames
// is still reported.
bool UiSystem::GameTouchBeganThisFrame(int pointerId) const {
    return gameTouch(pointerId).pressFrame == world_.time().frameCount;
}

bool UiSystem::GameTouchEndedThisFrame(int pointerId) const {
    return gameTouch(pointerId).releaseFrame == world_.time().frameCount;
}

// ---------------------------------------------------------------------------------------
// Text entry

InputField* UiSystem::focusedField() const {
    // A field can lose its focus or be disabled without Focus being called, so the handle alone
    // does not prove that it is editing.
    InputField* f = focused_.Get();
    return f && f->isFocused() && f->isActiveAndEnabled() ? f : nullptr;
}

// Ends the old field's edit before the new one begins. Pressing the field already being edited
// calls neither EndEdit nor BeginEdit, so the edit goes on.
void UiSystem::Focus(InputField* field) {
    InputField* current = focused_.Get();
    if (current && current != field) current->EndEdit();
    focused_ = Handle<InputField>(field);
    if (field && !field->isFocused()) field->BeginEdit(world_.time().unscaledTime);
}

void UiSystem::DispatchText(std::string_view utf8text) {
    InputField* f = focusedField();
    if (f && f->IsInteractable()) f->InsertText(utf8text);
}

// A focused field that is not interactable ignores changes to its text but still lets the caret
// move. Enter and Escape act alike: both end the edit through Focus.
void UiSystem::DispatchKey(UiKey key) {
    InputField* f = focusedField();
    if (!f) return;
    switch (key) {
        case UiKey::Backspace: if (f->IsInteractable()) f->Backspace(); break;
        case UiKey::Delete: if (f->IsInteractable()) f->DeleteForward(); break;
        case UiKey::Left: f->MoveCaret(-1); break;
        case UiKey::Right: f->MoveCaret(1); break;
        case UiKey::Home: f->MoveCaretToStart(); break;
        case UiKey::End: f->MoveCaretToEnd(); break;
        case UiKey::Enter:
        case UiKey::Escape: Focus(nullptr); break;
    }
}

}  // namespace engine::ui
