/*
 * Paints antialiased shapes by working out how far each nearby pixel centre lies from the shape's
 * edge. Rectangles, round shapes and lines hand Shape a bounding box and a distance function that
 * is negative inside; Shape turns distance into coverage, and Blend mixes the colour into the
 * image. Polygon finds its distances row by row instead, and Bar and Star just work out corners
 * for it. The clip rectangle is the state shared between calls; it is kept within the image
 * because Blend does no bounds check of its own.
 */
#include "platform/render/SpritePainter.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Distance from p to the segment a-b.
float SegmentDistance(PaintPoint p, PaintPoint a, PaintPoint b) {
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float wx = p.x - a.x, wy = p.y - a.y;
    const float len2 = ex * ex + ey * ey;
    // t is how far along the segment the nearest point lies, held to 0..1 so that points past an
    // end measure to that end. When a equals b, t is 0 and this is the distance to a point.
    const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(wx - ex * t, wy - ey * t);
}

// Angle of p around c in degrees, clockwise from straight up, in [0, 360).
float ClockAngle(PaintPoint p, PaintPoint c) {
    // Passing x first and the negated y second puts zero at straight up and makes angles grow
    // clockwise: a point to the right gives 90, one to the left gives -90, returned as 270.
    float a = std::atan2(p.x - c.x, -(p.y - c.y)) * 180.0f / kPi;
    return a < 0 ? a + 360.0f : a;
}
}  // namespace

// The clip members start as an empty rectangle, so without this reset nothing would be drawn. Only
// a reference is kept: the image must outlive the painter.
SpritePainter::SpritePainter(Image& target) : image_(target) { ResetClip(); }

void SpritePainter::Clip(int x0, int y0, int x1, int y1) {
    clipX0_ = std::max(0, x0);
    clipY0_ = std::max(0, y0);
    clipX1_ = std::min(image_.width, x1);
    clipY1_ = std::min(image_.height, y1);
}

void SpritePainter::ResetClip() { Clip(0, 0, image_.width, image_.height); }

void SpritePainter::Blend(int x, int y, Color c, float coverage) {
    const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (sa <= 0) return;
    std::uint8_t* px = image_.At(x, y);
    if (sa >= 1) {
        px[0] = std::uint8_t(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
        px[1] = std::uint8_t(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
        px[2] = std::uint8_t(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
        px[3] = 255;
        return;
    }
    const float da = px[3] / 255.0f;
    // "Over" in straight alpha: each colour is weighted by its own opacity, then divided by the
    // combined one. Over a clear pixel (da = 0) the source colour comes out unchanged instead of
    // darkened. sa is above 0 here, so outA is too.
    const float outA = sa + da * (1 - sa);
    const float src[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        const float d = px[i] / 255.0f;
        const float v = (src[i] * sa + d * da * (1 - sa)) / outA;
        px[i] = std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }
    px[3] = std::uint8_t(std::lround(outA * 255.0f));
}

template <class SignedDistance>
void SpritePainter::Shape(float x0, float y0, float x1, float y1, Color c, SignedDistance&& distance) {
    // One pixel wider than the box on each side, since coverage reaches half a pixel past the
    // edge. An empty clip leaves the loops nothing to do.
    const int px0 = std::max(clipX0_, int(std::floor(x0)) - 1);
    const int py0 = std::max(clipY0_, int(std::floor(y0)) - 1);
    const int px1 = std::min(clipX1_, int(std::ceil(x1)) + 1);
    const int py1 = std::min(clipY1_, int(std::ceil(y1)) + 1);
    for (int y = py0; y < py1; ++y)
        for (int x = px0; x < px1; ++x) {
            const float d = distance(PaintPoint{x + 0.5f, y + 0.5f});
            // An edge through the pixel centre (d = 0) covers half of it; d = 0.2 gives 0.3, and d
            // = -0.5 or less covers it fully.
            if (d < 0.5f) Blend(x, y, c, std::min(1.0f, 0.5f - d));
        }
}

// The outermost pixel centres lie 0.5 inside the edge, so they get full coverage. The clip still
// applies, and a translucent colour blends instead of replacing.
void SpritePainter::Fill(Color c) { Rect(0, 0, float(image_.width), float(image_.height), c); }

void SpritePainter::Rect(float x0, float y0, float x1, float y1, Color c) {
    RoundRect(x0, y0, x1, y1, 0, c);
}

void SpritePainter::RoundRect(float x0, float y0, float x1, float y1, float radius, Color c) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // The radius is cut to half the shorter side: a 10 x 6 box asked for radius 5 gets 3, which
    // leaves hx = 2 and hy = 0.
    const float r = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
    const float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
    Shape(x0, y0, x1, y1, c, [=](PaintPoint p) {
        const float qx = std::fabs(p.x - cx) - hx, qy = std::fabs(p.y - cy) - hy;
        // Past a corner both parts count and give a round edge; inside the inner box this is 0 and
        // the min() below supplies the negative depth.
        const float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    });
}

void SpritePainter::Disc(PaintPoint o, float radius, Color c) {
    Shape(o.x - radius, o.y - radius, o.x + radius, o.y + radius, c,
          [=](PaintPoint p) { return Length(p.x - o.x, p.y - o.y) - radius; });
}

void SpritePainter::Ring(PaintPoint o, float outer, float inner, Color c) {
    const float mid = (outer + inner) / 2, half = (outer - inner) / 2;
    Shape(o.x - outer, o.y - outer, o.x + outer, o.y + outer, c,
          [=](PaintPoint p) { return std::fabs(Length(p.x - o.x, p.y - o.y) - mid) - half; });
}

void SpritePainter::Line(PaintPoint a, PaintPoint b, float width, Color c) {
    const float h = width / 2;
    Shape(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h,
          std::max(a.y, b.y) + h, c, [=](PaintPoint p) { return SegmentDistance(p, a, b) - h; });
}

void SpritePainter::Bar(PaintPoint a, PaintPoint b, float width, Color c) {
    const float len = Length(b.x - a.x, b.y - a.y);
    // No length means no direction to square the ends to, so nothing is drawn; Line would leave a
    // dot here.
    if (len <= 0) return;
    const float ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;  // along the bar
    const float nx = -uy * width / 2, ny = ux * width / 2;         // half its width across
    const PaintPoint corners[] = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny},
                                  {a.x - nx, a.y - ny}};
    Polygon(corners, c);
}

void SpritePainter::Polygon(std::span<const PaintPoint> pts, Color c) {
    if (pts.size() < 3) return;
    float y0 = pts[0].y, y1 = y0, x0 = pts[0].x, x1 = x0;
    for (const PaintPoint& p : pts) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const int px0 = std::max(clipX0_, int(std::floor(x0)) - 1), px1 = std::min(clipX1_, int(std::ceil(x1)) + 1);
    const int py0 = std::max(clipY0_, int(std::floor(y0)) - 1), py1 = std::min(clipY1_, int(std::ceil(y1)) + 1);
    // Row by row: where the edges cross the row tells inside from outside; only the few
    // edges within a pixel of the row can bring a pixel within half a pixel of the outline.
    std::vector<float> crossings;
    std::vector<std::size_t> near;
    for (int y = py0; y < py1; ++y) {
        const float cy = y + 0.5f;
        crossings.clear();
        near.clear();
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const PaintPoint a = pts[j], b = pts[i];
            // Comparing with > on both ends counts a corner lying on the row consistently for its
            // two edges, and skips level edges, so the division never meets zero.
            if ((a.y > cy) != (b.y > cy)) crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
            // Edges are kept by their start index j; the end is the next point, wrapping round to
            // the first.
            if (cy >= std::min(a.y, b.y) - 1 && cy <= std::max(a.y, b.y) + 1) near.push_back(j);
        }
        std::sort(crossings.begin(), crossings.end());
        // x only grows along the row, so this count of crossings to the left never has to go back.
        std::size_t passed = 0;
        for (int x = px0; x < px1; ++x) {
            const PaintPoint p{x + 0.5f, cy};
            while (passed < crossings.size() && crossings[passed] < p.x) ++passed;
            // 1 stands for "far from any edge": it gives full coverage inside and none outside.
            float nearest = 1.0f;
            for (std::size_t j : near) {
                const PaintPoint a = pts[j], b = pts[(j + 1) % pts.size()];
                if (p.x < std::min(a.x, b.x) - 1 || p.x > std::max(a.x, b.x) + 1) continue;
                nearest = std::min(nearest, SegmentDistance(p, a, b));
            }
            // An odd number of crossings to the left means inside, hence a negative distance.
            const float d = passed % 2 ? -nearest : nearest;
            if (d < 0.5f) Blend(x, y, c, std::min(1.0f, 0.5f - d));
        }
    }
}

void SpritePainter::Star(PaintPoint o, float outer, float inner, int points, float rotation, Color c) {
    assert(points >= 3);
    std::vector<PaintPoint> corners;
    corners.reserve(std::size_t(points) * 2);
    // Corners alternate between outer and inner radius, 180 / points degrees apart: 36 for five
    // points.
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 ? inner : outer;
        const float a = (rotation + 180.0f * float(i) / float(points)) * kPi / 180.0f;
        corners.push_back({o.x + r * std::sin(a), o.y - r * std::cos(a)});
    }
    Polygon(corners, c);
}

namespace {
// How far p lies outside the angle from `from` to `from + span` around o (negative inside),
// measured along the circle through p: exact enough for edges one pixel wide.
float AngularDistance(PaintPoint p, PaintPoint o, float from, float span) {
    // At most one turn is added, so `from` must lie within 0 to 360, though from + span may pass
    // 360. With from = 270 and span = 270, a point at 200 becomes 290: 20 degrees past the end and
    // 70 before the start, so 20 is taken.
    float a = ClockAngle(p, o) - from;
    if (a < 0) a += 360.0f;
    const float r = Length(p.x - o.x, p.y - o.y);
    const float degrees = a > span ? std::min(a - span, 360.0f - a) : -std::min(a, span - a);
    return degrees * kPi / 180.0f * r;
}
}  // namespace

void SpritePainter::Sector(PaintPoint o, float radius, float from, float to, Color c) {
    Shape(o.x - radius, o.y - radius, o.x + radius, o.y + radius, c, [=](PaintPoint p) {
        const float rim = Length(p.x - o.x, p.y - o.y) - radius;
        // The larger of two distances is the overlap of two shapes: within the circle and within
        // the angle.
        return std::max(rim, AngularDistance(p, o, from, to - from));
    });
}

void SpritePainter::Arc(PaintPoint o, float radius, float from, float to, float width, Color c) {
    const float outer = radius + width / 2;
    Shape(o.x - outer, o.y - outer, o.x + outer, o.y + outer, c, [=](PaintPoint p) {
        const float band = std::fabs(Length(p.x - o.x, p.y - o.y) - radius) - width / 2;
        return std::max(band, AngularDistance(p, o, from, to - from));
    });
}

}  // namespace engine
