#pragma once
// Base of every toolkit component. The UiSystem visits each interface object once per pass
// and sorts its components by kind, so a pass costs one cast per component.
#include <cstdint>

#include "platform/core/Component.h"

namespace engine::ui {

class RectTransform;

enum class UiKind : std::uint8_t {
    Rect,
    Canvas,
    CanvasScaler,
    CanvasGroup,
    Graphic,
    Selectable,  // buttons, toggles, input fields and other pointer handlers
    Layout,
    Other,
};

class UiBehaviour : public Component {
public:
    UiKind uiKind() const { return kind_; }

protected:
    explicit UiBehaviour(UiKind kind) : kind_(kind) {}
    // The object's RectTransform, added when missing (every interface object has one).
    RectTransform& rectTransform() const;

private:
    UiKind kind_;
};

}  // namespace engine::ui
