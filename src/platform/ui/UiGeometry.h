#pragma once
// Plane geometry of the interface: rectangles and 2D affine maps in canvas units (x right,
// y down). Value types, no allocation.
#include <cmath>

#include "platform/math/Vector3.h"

namespace engine::ui {

struct UiRect {
    float x = 0, y = 0;          // top-left corner
    float width = 0, height = 0;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

// p' = (a c) p + (tx)
//      (b d)     (ty)
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ o: applies o first.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d,        a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    // False when the map squashes the plane flat (a zero scale).
    bool Inverse(Affine2& out) const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return false;
        float inv = 1.0f / det;
        out.a = d * inv;
        out.b = -b * inv;
        out.c = -c * inv;
        out.d = a * inv;
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }
    static Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(float s) { return {s, 0, 0, s, 0, 0}; }
    // Rotation by `degrees` counter-clockwise as seen on screen (y down), then scale.
    static Affine2 RotateScale(float degrees, float sx, float sy) {
        float r = degrees * 0.01745329252f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * sx, -sn * sx, sn * sy, cs * sy, 0, 0};
    }
};

// Is `p` inside the convex quad `q` (either winding)? Points on an edge count as inside.
inline bool QuadContains(const Vector2 q[4], Vector2 p) {
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        Vector2 e0 = q[i], e1 = q[(i + 1) & 3];
        float cross = (e1.x - e0.x) * (p.y - e0.y) - (e1.y - e0.y) * (p.x - e0.x);
        if (cross == 0) continue;
        int s = cross > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return sign != 0;  // a quad squashed to a line or a point contains nothing
}

}  // namespace engine::ui
