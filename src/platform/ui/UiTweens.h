#pragma once
// Tweens of interface values on the current world's tweens (the ones of platform/schedule/
// Tweens.h move a Transform, which moves no rectangle). Each names the component's object
// as its target: it stops when that object is destroyed, and KillTweensOf(object) stops it.
#include "platform/schedule/Tweens.h"

namespace engine::ui {

class CanvasGroup;
class Image;
class RectTransform;

TweenRef DoAnchorPos(RectTransform& rect, Vector2 to, float duration);
TweenRef DoSizeDelta(RectTransform& rect, Vector2 to, float duration);
TweenRef DoFade(CanvasGroup& group, float to, float duration);
TweenRef DoFillAmount(Image& image, float to, float duration);

}  // namespace engine::ui
