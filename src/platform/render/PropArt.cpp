// The prop icons: one bold object each, with a dark outline so it reads on any tile.
// Drawn on a 128-unit grid scaled to the requested size; the background stays clear.
#include <cmath>
#include <vector>

#include "platform/render/SpriteArt.h"
#include "platform/render/SpritePainter.h"

namespace engine::art {

namespace {
constexpr float kPi = 3.14159265358979f;
const Color kOutline = Hex(0x1B1B2F);

// Grid units (0..128, y down) to pixels of an image `size` wide.
struct Grid {
    float scale;
    explicit Grid(int size) : scale(float(size) / 128.0f) {}
    float operator()(float units) const { return units * scale; }
    PaintPoint At(float x, float y) const { return {x * scale, y * scale}; }
};

// A frame turned by `degrees` about an origin: `along` runs in that direction, `across` to
// its right. For drawing an object on the slant.
struct Slant {
    PaintPoint origin;
    float dx, dy;
    Slant(PaintPoint o, float degrees)
        : origin(o), dx(std::sin(degrees * kPi / 180)), dy(-std::cos(degrees * kPi / 180)) {}
    PaintPoint At(float along, float across) const {
        return {origin.x + dx * along - dy * across, origin.y + dy * along + dx * across};
    }
};

// A quadratic curve from a through control c to b, as `steps` points after a.
void Curve(std::vector<PaintPoint>& out, PaintPoint a, PaintPoint c, PaintPoint b, int steps) {
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / float(steps), u = 1 - t;
        out.push_back({u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y});
    }
}
}  // namespace

Image EpinephrineIcon(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const Grid g(size);
    const Slant s(g.At(64, 64), 45);  // the needle points to the lower left
    const auto bar = [&](float from, float to, float width, Color c) { p.Bar(s.At(g(from), 0), s.At(g(to), 0), g(width), c); };
    // Outline first, then the parts over it.
    p.Line(s.At(g(-36), 0), s.At(g(-60), 0), g(7), kOutline);
    bar(-38, 24, 34, kOutline);
    bar(18, 26, 48, kOutline);
    bar(24, 44, 14, kOutline);
    bar(42, 52, 38, kOutline);
    p.Line(s.At(g(-36), 0), s.At(g(-58), 0), g(3), Hex(0xCFD8DC));   // needle
    bar(-36, -30, 12, Hex(0x90A4AE));                                // hub
    bar(-30, 22, 26, Hex(0xE3F2FD));                                 // barrel
    bar(-30, 2, 20, Hex(0xE53935));                                  // the dose
    for (int tick = 0; tick < 5; ++tick) {
        const float at = g(-24.0f + 10.0f * float(tick));
        p.Line(s.At(at, -g(13)), s.At(at, -g(5)), g(2), kOutline);
    }
    bar(20, 24, 44, Hex(0x78909C));  // finger grip
    bar(24, 44, 8, Hex(0xB0BEC5));   // plunger rod
    bar(44, 50, 34, Hex(0x546E7A));  // thumb rest
    return image;
}

Image ShieldIcon(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const Grid g(size);
    // A heater shield: a flat top that dips in the middle, straight sides, a curved point.
    const auto outline = [&](float inset) {
        std::vector<PaintPoint> pts;
        const float l = 22 + inset, r = 106 - inset, top = 14 + inset;
        pts.push_back(g.At(l, top + 6));
        pts.push_back(g.At(64, top));
        pts.push_back(g.At(r, top + 6));
        pts.push_back(g.At(r, 64));
        Curve(pts, g.At(r, 64), g.At(r, 100 - inset * 0.5f), g.At(64, 118 - inset * 1.4f), 10);
        Curve(pts, g.At(64, 118 - inset * 1.4f), g.At(l, 100 - inset * 0.5f), g.At(l, 64), 10);
        return pts;
    };
    p.Polygon(outline(0), kOutline);
    p.Polygon(outline(6), Hex(0x1E88E5));
    // The left half catches the light.
    std::vector<PaintPoint> light = outline(6);
    for (PaintPoint& pt : light) pt.x = std::min(pt.x, g(64));
    p.Polygon(light, Hex(0x64B5F6));
    p.Rect(g(58), g(30), g(70), g(98), Hex(0xFFFFFF));
    p.Rect(g(36), g(50), g(92), g(62), Hex(0xFFFFFF));
    return image;
}

Image TrapIcon(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const Grid g(size);
    // A sprung jaw trap seen from above: the springs out to the sides, the jaws a toothed
    // ring, the pan that sets it off in the middle.
    const PaintPoint o = g.At(64, 64);
    const Color steel = Hex(0xB0BEC5), dark = Hex(0x607D8B);
    for (float side : {-1.0f, 1.0f}) {
        p.RoundRect(side < 0 ? g(2) : g(96), g(54), side < 0 ? g(32) : g(126), g(74), g(8), kOutline);
        p.RoundRect(side < 0 ? g(6) : g(100), g(58), side < 0 ? g(30) : g(122), g(70), g(5), dark);
    }
    p.Ring(o, g(47), g(35), kOutline);
    p.Ring(o, g(43), g(38), steel);
    const auto tooth = [&](float angle, float halfDegrees, float base, float tip, Color c) {
        const float a0 = (angle - halfDegrees) * kPi / 180, a1 = (angle + halfDegrees) * kPi / 180;
        const float a = angle * kPi / 180;
        const PaintPoint tri[] = {{o.x + g(base) * std::sin(a0), o.y - g(base) * std::cos(a0)},
                                  {o.x + g(tip) * std::sin(a), o.y - g(tip) * std::cos(a)},
                                  {o.x + g(base) * std::sin(a1), o.y - g(base) * std::cos(a1)}};
        p.Polygon(tri, c);
    };
    for (int i = 0; i < 10; ++i) tooth(36.0f * i + 18, 14, 38, 19, kOutline);
    for (int i = 0; i < 10; ++i) tooth(36.0f * i + 18, 10, 37, 23, steel);
    p.Disc(o, g(12), kOutline);
    p.Disc(o, g(9), Hex(0xFFB300));
    return image;
}

Image RadarIcon(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const Grid g(size);
    const PaintPoint o = g.At(64, 64);
    const Color glow = Hex(0x69F0AE), line = Hex(0x00C853, 0.8f);
    p.Disc(o, g(60), kOutline);
    p.Disc(o, g(55), Hex(0x0B3D2E));
    p.Sector(o, g(53), 20, 80, Hex(0x00E676, 0.55f));  // the sweep
    p.Line(o, {o.x + g(53) * std::sin(80 * kPi / 180), o.y - g(53) * std::cos(80 * kPi / 180)}, g(3), glow);
    for (float r : {18.0f, 36.0f, 53.0f}) p.Ring(o, g(r + 1.2f), g(r - 1.2f), line);
    p.Line(g.At(64, 11), g.At(64, 117), g(2), line);
    p.Line(g.At(11, 64), g.At(117, 64), g(2), line);
    p.Disc(g.At(90, 42), g(5), Hex(0xFF5252));  // survivors found
    p.Disc(g.At(42, 92), g(5), Hex(0xFF5252));
    p.Disc(o, g(4), glow);
    return image;
}

Image InvisibleCloakIcon(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const Grid g(size);
    // A hooded cloak, its hem in folds; see-through as the prop makes its wearer.
    const auto cloak = [&](float grow) {
        std::vector<PaintPoint> pts;
        pts.push_back(g.At(64, 10 - grow));
        Curve(pts, g.At(64, 10 - grow), g.At(92 + grow, 12), g.At(90 + grow, 46), 8);
        Curve(pts, g.At(90 + grow, 46), g.At(112 + grow, 82), g.At(110 + grow, 118 + grow), 8);
        for (int fold = 0; fold < 4; ++fold) {
            const float x0 = 110 + grow - fold * (92 + 2 * grow) / 4, x1 = x0 - (92 + 2 * grow) / 4;
            Curve(pts, g.At(x0, 118 + grow), g.At((x0 + x1) / 2, 106 + grow), g.At(x1, 118 + grow), 4);
        }
        Curve(pts, g.At(18 - grow, 118 + grow), g.At(16 - grow, 82), g.At(38 - grow, 46), 8);
        Curve(pts, g.At(38 - grow, 46), g.At(36 - grow, 12), g.At(64, 10 - grow), 8);
        return pts;
    };
    p.Polygon(cloak(4), Hex(0x1B1B2F, 0.85f));
    p.Polygon(cloak(0), Hex(0x7E57C2, 0.9f));
    std::vector<PaintPoint> fold = cloak(0);
    for (PaintPoint& pt : fold) pt.x = std::min(pt.x, g(56));
    p.Polygon(fold, Hex(0xB39DDB, 0.6f));
    p.Disc(g.At(64, 38), g(15), Hex(0x1B1B2F));  // the empty hood
    p.Disc(g.At(58, 37), g(2.5f), Hex(0xE1F5FE));
    p.Disc(g.At(70, 37), g(2.5f), Hex(0xE1F5FE));
    for (const PaintPoint& spark : {g.At(104, 22), g.At(22, 70), g.At(98, 74)})
        p.Star(spark, g(9), g(2.5f), 4, 0, Hex(0xFFFFFF, 0.9f));
    return image;
}

}  // namespace engine::art
