#pragma once
// A button: a click stream fired when a press is released over the button while it is
// interactable. Subscriptions are values: keep them, or bind them with AddTo(component).
#include "platform/reactive/Observable.h"
#include "platform/ui/Selectable.h"

namespace engine::ui {

class Button final : public Selectable {
public:
    Subject<> onClick;

    void OnPointerClick(const PointerEvent&) override {
        if (IsInteractable()) onClick.OnNext();
    }
};

}  // namespace engine::ui
