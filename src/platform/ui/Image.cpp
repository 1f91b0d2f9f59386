/*
 * Draws a sprite, or a plain coloured rectangle when none resolves, as quads whose area and uv are
 * cut by the same fraction, so a partial fill reveals the picture instead of squeezing it.
 * Populate resolves the sprite through a cached lookup, works out area and uv, then emits one
 * rectangle for simple and wiped images or leaves the fan to PopulateRadial. Native sizing and
 * layout read the same cached sprite.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {
namespace {

// A direction (degrees, y down, so increasing angles turn clockwise on screen) pushed out to
// the edge of the square [-1, 1]².
Vector2 OnSquareEdge(float degrees) {
    float r = degrees * 0.01745329252f;
    float c = std::cos(r), s = std::sin(r);
    // Dividing by the larger component brings it to 1 or -1: 45° gives (1, 1) and 90° gives (0,
    // 1). It is at least about 0.7, so it can't be zero.
    float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

// A point of the square [-1, 1]² inside `r`.
Vector2 InRect(Vector2 n, const UiRect& r) {
    return {r.x + (n.x + 1) * 0.5f * r.width, r.y + (n.y + 1) * 0.5f * r.height};
}

// The largest rectangle with this width-to-height ratio, centred in `rect`: 200 by 100 with aspect
// 1 becomes 100 by 100, moved right by 50. Empty rectangles come back unchanged, which also keeps
// zero out of the divisions.
UiRect Fitted(const UiRect& rect, float aspect) {
    if (aspect <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    UiRect r = rect;
    if (rect.width / rect.height > aspect) {
        r.width = rect.height * aspect;
        r.x += (rect.width - r.width) * 0.5f;
    } else {
        r.height = rect.width / aspect;
        r.y += (rect.height - r.height) * 0.5f;
    }
    return r;
}

}  // namespace

const Sprite* Image::ResolvedSprite() {
    const SpriteLibrary& library = SpriteLibrary::Get();
    // A failed lookup is cached as null as well, until the name or the revision changes. Checking
    // the revision keeps a pointer found in an earlier state of the library from being used again.
    if (resolvedRevision_ != library.revision() || resolvedName_ != sprite) {
        resolvedName_ = sprite;
        resolvedRevision_ = library.revision();
        resolved_ = sprite.empty() ? nullptr : library.Find(sprite);
    }
    return resolved_;
}

void Image::SetNativeSize() {
    const Sprite* s = ResolvedSprite();
    if (!s) return;
    RectTransform& r = rectTransform();
    // Equal anchors span nothing, so sizeDelta alone is the size.
    r.anchorMax = r.anchorMin;
    r.sizeDelta = {static_cast<float>(s->width), static_cast<float>(s->height)};
}

Vector2 Image::PreferredSize() {
    const Sprite* s = ResolvedSprite();
    return s ? Vector2{static_cast<float>(s->width), static_cast<float>(s->height)} : Vector2{0, 0};
}

void Image::Populate(QuadSink& sink, const UiRect& rect) {
    const Sprite* s = ResolvedSprite();
    const engine::Image* picture = s ? s->image : nullptr;
    UiRect uv{0, 0, 1, 1};
    UiRect area = rect;
    if (picture && !picture->empty()) {
        // The sprite's pixels as fractions of the whole picture: x 64 and width 32 in a picture
        // 256 wide give 0.25 and 0.125.
        uv = {static_cast<float>(s->x) / picture->width, static_cast<float>(s->y) / picture->height,
              static_cast<float>(s->width) / picture->width, static_cast<float>(s->height) / picture->height};
        if (preserveAspect && s->height > 0)
            area = Fitted(rect, static_cast<float>(s->width) / static_cast<float>(s->height));
    } else {
        picture = nullptr;
    }
    const Color c = DrawColor();
    if (type == ImageType::Simple) {
        sink.AddRect(area, uv, picture, c);
        return;
    }
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            const bool fromRight = fillOrigin == 1;
            UiRect a = area, t = uv;
            a.width *= f;
            t.width *= f;
            if (fromRight) {
                a.x += area.width - a.width;
                t.x += uv.width - t.width;
            }
            sink.AddRect(a, t, picture, c);
            break;
        }
        case FillMethod::Vertical: {
            const bool fromTop = fillOrigin == 1;
            UiRect a = area, t = uv;
            a.height *= f;
            t.height *= f;
            // With y running down, a fill from the bottom keeps the lower part: 0.25 of a height
            // of 100 moves the top edge down by 75.
            if (!fromTop) {
                a.y += area.height - a.height;
                t.y += uv.height - t.height;
            }
            sink.AddRect(a, t, picture, c);
            break;
        }
        case FillMethod::Radial360: PopulateRadial(sink, area, uv, picture, c); break;
    }
}

void Image::PopulateRadial(QuadSink& sink, const UiRect& rect, const UiRect& uv, const engine::Image* picture,
                           Color tinted) const {
    // Start directions of the origins bottom, right, top, left (y down).
    static constexpr float kOriginAngle[4] = {90, 0, 270, 180};
    const float sweep = 360.0f * std::clamp(fillAmount, 0.0f, 1.0f);
    const float start = kOriginAngle[fillOrigin & 3];
    const float turn = fillClockwise ? 1.0f : -1.0f;
    // The sweep's outline: its first edge point, every corner it passes (origins sit at edge
    // midpoints, so corners come 45°, 135°, ... after the start), its last edge point.
    Vector2 outline[6];
    // A full sweep needs all six places: the start, four corners and the end. A corner exactly at
    // the end of the sweep is skipped below, because the last point lands on it.
    int n = 0;
    outline[n++] = OnSquareEdge(start);
    for (float corner = 45; corner < 360; corner += 90)
        if (corner < sweep) outline[n++] = OnSquareEdge(start + turn * corner);
    outline[n++] = OnSquareEdge(start + turn * sweep);
    // Triangles (centre, outline[i], outline[i + 1]) two by two: quad (centre, i, i+1, i+2).
    const Vector2 centre{0, 0};
    // Each quad ends on the point where the next begins. With six points the quad at i = 4 has no
    // third outline point, so the index is clamped to 5 and its second triangle has no area.
    for (int i = 0; i + 1 < n; i += 2) {
        const Vector2 fan[4] = {centre, outline[i], outline[i + 1], outline[std::min(i + 2, n - 1)]};
        Vector2 local[4], uvs[4];
        for (int k = 0; k < 4; ++k) {
            local[k] = InRect(fan[k], rect);
            uvs[k] = InRect(fan[k], uv);
        }
        sink.AddQuad(local, uvs, picture, tinted);
    }
}

}  // namespace engine::ui
