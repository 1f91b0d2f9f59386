#pragma once
// Pointer handlers and selectables. The UiSystem sends the events of a press to the nearest
// PointerHandler at or above the graphic the press hit; game components derive from it to
// take drags or presses of their own. A Selectable adds the interactable flag (also cleared
// by a CanvasGroup above it) and a colour tint of its target graphic by state.
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiBehaviour.h"

namespace engine::ui {

class PointerHandler : public UiBehaviour {
public:
    // False: a press still stops here, but nothing is told.
    virtual bool IsInteractable() const { return isActiveAndEnabled(); }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Released over the handler that took the press.
    virtual void OnPointerClick(const PointerEvent&) {}
    // The pointer moved while this handler holds the press.
    virtual void OnDrag(const PointerEvent&) {}

protected:
    PointerHandler() : UiBehaviour(UiKind::Selectable) {}
};

class Selectable : public PointerHandler {
public:
    bool interactable = true;
    // The graphic tinted by state; empty: the graphic on this object.
    Handle<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const override { return interactable && groupAllows_ && isActiveAndEnabled(); }
    // Held down, with the pointer still over it.
    bool isPressed() const { return pressed_ && inside_; }

    void Awake() override { rectTransform(); }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnDrag(const PointerEvent& e) override;
    void OnDisable() override { pressed_ = false; }

    // ---- used by the UiSystem in each pass ----
    void SetGroupAllows(bool allows) { groupAllows_ = allows; }
    // Tints the target graphic (`ownGraphic` when no target is set) for the current state.
    void ApplyTint(Graphic* ownGraphic) const;

private:
    bool groupAllows_ = true;
    bool pressed_ = false;
    bool inside_ = false;
};

}  // namespace engine::ui
