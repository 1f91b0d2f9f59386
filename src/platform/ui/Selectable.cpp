/*
 * Tracks a press and whether the pointer is still over the control, and picks the target graphic's
 * tint from that.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/RectTransform.h"

namespace engine::ui {

void Selectable::OnPointerDown(const PointerEvent&) { pressed_ = inside_ = true; }

void Selectable::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void Selectable::OnDrag(const PointerEvent& e) { inside_ = rectTransform().ContainsScreenPoint(e.position); }

void Selectable::ApplyTint(Graphic* ownGraphic) const {
    Graphic* target = targetGraphic ? targetGraphic.Get() : ownGraphic;
    if (!target) return;
    // Disabled is tested first, so it wins over a held press.
    target->SetTint(!IsInteractable() ? disabledColor : isPressed() ? pressedColor : normalColor);
}

}  // namespace engine::ui
