/*
 * Turns a text component's fields into coloured glyph quads. Drawing first brings the cached
 * layout up to date with the fields, the rectangle and the canvas scale, then shifts the placed
 * glyphs onto whole pixels and hands them to the sink. Measuring goes around that cache but uses
 * the scale noted by the last draw, so before the first draw it assumes 1.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

bool SameRect(const UiRect& a, const UiRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// On an unrotated overlay canvas, the local offset that puts `corner` on a whole screen
// pixel: glyphs are rasterised for whole pixels and blur between them.
Vector2 PixelSnap(const QuadSink& sink, Vector2 corner) {
    const Affine2& m = sink.toCanvas();
    // Returning early on a zero scale also protects the divisions below.
    if (sink.onWorldCanvas() || m.b != 0 || m.c != 0 || m.a == 0 || m.d == 0) return {0, 0};
    const Vector2 p = m.Apply(corner);
    // The gap is found in canvas space and divided back to local units: 10.3 at scale 2 gives (10
    // - 10.3) / 2 = -0.15.
    return {(std::round(p.x) - p.x) / m.a, (std::round(p.y) - p.y) / m.d};
}

}  // namespace

TextSettings Text::Settings(float pixelScale) {
    TextSettings s;
    s.font = Fonts::Get().Find(font);
    s.pixelScale = pixelScale > 0 ? pixelScale : 1;
    // Size 14 at scale 1.5 gives 21 pixels; a zero or tiny size still gives 1.
    s.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * s.pixelScale)));
    s.alignment = alignment;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    return s;
}

void Text::EnsureLayout(const UiRect& rect, float pixelScale) {
    // Noted even when the layout is kept, because PreferredSize reads it.
    lastPixelScale_ = pixelScale;
    const TextSettings s = Settings(pixelScale);
    const bool same = hasLayout_ && laidOut_.text == text && laidOut_.font == s.font &&
                      laidOut_.pixelSize == s.pixelSize && laidOut_.alignment == s.alignment &&
                      laidOut_.wrap == s.wrap && laidOut_.lineSpacing == s.lineSpacing &&
                      laidOut_.pixelScale == s.pixelScale && SameRect(laidOut_.rect, rect);
    if (same) return;
    laidOut_.text = text;  // keeps its capacity: no allocation unless the text grew
    laidOut_.font = s.font;
    laidOut_.pixelSize = s.pixelSize;
    laidOut_.alignment = s.alignment;
    laidOut_.wrap = s.wrap;
    laidOut_.lineSpacing = s.lineSpacing;
    laidOut_.pixelScale = s.pixelScale;
    laidOut_.rect = rect;
    hasLayout_ = true;
    ++layoutBuilds_;
    layout_.Build(text, s, rect);
}

void Text::Populate(QuadSink& sink, const UiRect& rect) {
    EnsureLayout(rect, sink.pixelScale());
    const Color c = DrawColor();
    const Vector2 shift = PixelSnap(sink, rect.min());
    for (const PlacedGlyph& g : layout_.glyphs()) {
        UiRect at = g.local;
        at.x += shift.x;
        at.y += shift.y;
        sink.AddRect(at, g.uv, g.page, c);
    }
}

Vector2 Text::PreferredSize() { return TextLayout::Measure(text, Settings(lastPixelScale_)); }

}  // namespace engine::ui
