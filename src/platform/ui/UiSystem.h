#pragma once
// The interface's frame service: lays out every canvas of its world, fills the UiDrawList for
// the renderer and routes input.
//
// Drawing: BuildDrawList() (run by EndOfFrame when the system is added to the world with
// world.AddSystem) lays out and draws every enabled root canvas, back to front: world-space
// canvases, then overlay canvases, each set by sortingOrder; within a canvas parents before
// children and earlier siblings first. In steady state it allocates nothing: the list and
// the work buffers keep their capacity, and texts keep their layout until they change.
//
// Pointer: Dispatch() takes the window layer's pointer events. A press goes to the topmost
// graphic under it that is a raycast target (not below a CanvasGroup that stops raycasts);
// the press, the drags, the release and the click (release over the same handler) go to the
// nearest PointerHandler at or above that graphic, if it is interactable; a press on a
// control of a scrolling list that moves further than ScrollRect::kDragSlop goes to the list
// from then on (the control is released and clicks nothing). A press that hits
// no graphic is a touch for the game: it and the pointer's moves and release until then are
// reported through gameTouches() and gameTouch(), and a press on the interface is not.
//
// Text entry: a press on an InputField focuses it; DispatchText() and DispatchKey() then edit
// it, and WantsTextInput() tells the window layer to turn text entry on. A paste is
// DispatchText(clipboard text): line breaks and control characters are dropped.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/World.h"
#include "platform/reactive/Observable.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiDrawList.h"

namespace engine::ui {

class InputField;
class PointerHandler;
class RectTransform;

class UiSystem final : public IWorldSystem {
public:
    static constexpr int kMaxPointers = 8;

    struct DispatchResult {
        bool overUi = false;     // the event belongs to the interface
        bool gameTouch = false;  // the event belongs to a touch for the game
    };
    struct GameTouch {
        bool down = false;
        Vector2 position;       // latest, screen pixels
        Vector2 pressPosition;  // where it went down
        std::int64_t pressFrame = -1;    // the frame that sees the press
        std::int64_t releaseFrame = -1;  // the frame that sees the release
    };

    // Does not add itself to the world: call world.AddSystem(&ui) to draw at each frame end.
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    // The system serving `world`, nullptr when none was made.
    static UiSystem* Of(const World& world);

    // ---- screen and camera ----
    void SetScreenSize(int width, int height);
    Vector2 screenSize() const { return screen_; }
    // The camera of world-space canvases that name none.
    void SetWorldToScreen(WorldToScreen camera) { camera_ = std::move(camera); }

    // ---- drawing ----
    // Rectangles only (screen corners, layouts): what Dispatch and tests rely on.
    void Layout() { Run(false); }
    const UiDrawList& BuildDrawList();
    const UiDrawList& drawList() const { return list_; }

    // ---- pointer ----
    DispatchResult Dispatch(const PointerEvent& event);
    // The topmost raycast target at a screen point, from a fresh layout; nullptr when none.
    Graphic* Raycast(Vector2 screen);
    // The handler a press on `hit` goes to: the nearest enabled one at or above it.
    static PointerHandler* HandlerFor(const Graphic& hit);
    // The pointer's current press began on the interface.
    bool IsPointerOverUi(int pointerId = 0) const;
    const GameTouch& gameTouch(int pointerId = 0) const;
    bool GameTouchBeganThisFrame(int pointerId = 0) const;
    bool GameTouchEndedThisFrame(int pointerId = 0) const;
    // Press, Move and Release events of touches for the game, as they are dispatched.
    Subject<PointerEvent>& gameTouches() { return gameTouches_; }

    // ---- text entry ----
    void DispatchText(std::string_view utf8);
    void DispatchKey(UiKey key);
    bool WantsTextInput() const { return focusedField() != nullptr; }
    InputField* focusedField() const;
    // Focuses `field` (nullptr: none), ending the edit of the field focused before.
    void Focus(InputField* field);

    void EndOfFrame(World&) override { BuildDrawList(); }

private:
    struct Frame {
        UiRect rect;
        Affine2 toCanvas;
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    struct PointerState {
        bool down = false;
        bool overUi = false;
        bool gameTouch = false;
        Handle<PointerHandler> pressed;
        Vector2 pressAt;  // screen pixels
    };

    void Run(bool draw);
    void CollectCanvases();
    void WalkCanvas(Canvas& canvas, bool draw);
    void Visit(GameObject& object, const Frame& parent, const CanvasProjection& projection, bool draw, bool root);
    void DrawCaret(const InputField& field, const CanvasProjection& projection, float alpha);
    void ReleasePress(PointerState& state, const PointerEvent& event, bool click);
    // A press on a control of a scrolling list that has moved far enough goes to the list.
    void HandOverToScroll(PointerState& state, PointerHandler& held, const PointerEvent& event);
    std::int64_t nextFrame() const { return world_.time().frameCount + 1; }

    World& world_;
    Vector2 screen_{1280, 720};
    WorldToScreen camera_;
    UiDrawList list_;
    std::vector<Canvas*> canvases_;
    struct Target {
        Graphic* graphic;
        const RectTransform* rect;
    };
    std::vector<Target> raycastTargets_;  // in drawing order: the last hit is the topmost
    std::array<PointerState, kMaxPointers> pointers_{};
    std::array<GameTouch, kMaxPointers> touches_{};
    Subject<PointerEvent> gameTouches_;
    Handle<InputField> focused_;
};

}  // namespace engine::ui
