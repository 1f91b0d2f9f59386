/*
 * Builds tweens that drive single members of interface components. Each public function names a
 * member and hands it to one of two templates, which give the world's tweens a getter, a setter,
 * the end value and the target object's id. Values travel as four floats with the unused ones set
 * to zero.
 */
#include "platform/ui/UiTweens.h"

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {
namespace {

// A tween of a Vector2 member of a component, read and written through a handle so a
// component destroyed before its object ends the tween's effect.
template <class C>
TweenRef TweenVector(C& c, Vector2 C::*member, Vector2 to, float duration) {
    World& w = c.world();
    // The closures outlive this call, so they copy the handle rather than hold the reference.
    Handle<C> h(&c);
    return w.tweens().Create(
        [h, member] {
            const C* t = h.Get();
            // With the component gone the getter reports zero, and the setter below writes
            // nothing.
            const Vector2 v = t ? t->*member : Vector2{};
            return TweenValue{v.x, v.y, 0, 0};
        },
        [h, member](const TweenValue& v) {
            if (C* t = h.Get()) t->*member = Vector2{v[0], v[1]};
        },
        TweenValue{to.x, to.y, 0, 0}, duration, c.gameObject().Id(), w.time().frameCount);
}

// Same scheme as TweenVector, with the value in the first slot only.
template <class C>
TweenRef TweenFloat(C& c, float C::*member, float to, float duration) {
    World& w = c.world();
    Handle<C> h(&c);
    return w.tweens().Create(
        [h, member] {
            const C* t = h.Get();
            return TweenValue{t ? t->*member : 0.0f, 0, 0, 0};
        },
        [h, member](const TweenValue& v) {
            if (C* t = h.Get()) t->*member = v[0];
        },
        TweenValue{to, 0, 0, 0}, duration, c.gameObject().Id(), w.time().frameCount);
}

}  // namespace

TweenRef DoAnchorPos(RectTransform& rect, Vector2 to, float duration) {
    return TweenVector(rect, &RectTransform::anchoredPosition, to, duration);
}

TweenRef DoSizeDelta(RectTransform& rect, Vector2 to, float duration) {
    return TweenVector(rect, &RectTransform::sizeDelta, to, duration);
}

TweenRef DoFade(CanvasGroup& group, float to, float duration) {
    // UiSystem multiplies this alpha into everything below the group, so one tween fades a whole
    // subtree.
    return TweenFloat(group, &CanvasGroup::alpha, to, duration);
}

TweenRef DoFillAmount(Image& image, float to, float duration) {
    return TweenFloat(image, &Image::fillAmount, to, duration);
}

}  // namespace engine::ui
