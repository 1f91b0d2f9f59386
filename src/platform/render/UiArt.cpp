// Interface pieces (white, for tinting) and the match screen's small icons.
#include <algorithm>

#include "platform/render/SpriteArt.h"
#include "platform/render/SpritePainter.h"

namespace engine::art {

namespace {
const Color kWhite = Hex(0xFFFFFF);
const Color kLip = Hex(0xC8C8C8);  // the underside of a raised button
const Color kInk = Hex(0x263238);

PaintPoint Centre(const SpritePainter& p) { return {p.width() / 2.0f, p.height() / 2.0f}; }
// One pixel is left free all round so the soft edge is not cut off: a 64-pixel image gives 31.
float Radius(const SpritePainter& p) { return std::min(p.width(), p.height()) / 2.0f - 1; }

// A person: a head over rounded shoulders, within a box of side s at (x, y).
void Person(SpritePainter& p, float x, float y, float s, Color c) {
    // For s = 100 the head spans y = 12 to 48 and the shoulders start at 54, leaving a neck gap of
    // 6.
    p.Disc({x + s * 0.5f, y + s * 0.3f}, s * 0.18f, c);
    p.RoundRect(x + s * 0.22f, y + s * 0.54f, x + s * 0.78f, y + s * 0.95f, s * 0.2f, c);
}
}  // namespace

Image Button(int width, int height) {
    Image image(width, height);
    SpritePainter p(image);
    const float w = float(width), h = float(height), r = h * 0.3f;
    // The white face goes over the lip and stops 9% of the height sooner, so the lip shows only
    // along the bottom: at height 100 the face ends at 90 and the lip at 99.
    p.RoundRect(1, 1, w - 1, h - 1, r, kLip);
    p.RoundRect(1, 1, w - 1, h - 1 - h * 0.09f, r, kWhite);
    return image;
}

Image RoundButton(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const PaintPoint o = Centre(p);
    const float r = Radius(p);
    // Each disc is shifted by 0.04 r and shrunk to 0.96 r, so together they just reach r and stay
    // within the margin.
    p.Disc({o.x, o.y + r * 0.04f}, r * 0.96f, kLip);
    p.Disc({o.x, o.y - r * 0.04f}, r * 0.96f, kWhite);
    return image;
}

Image Panel(int size) {
    Image image(size, size);
    SpritePainter p(image);
    p.RoundRect(1, 1, size - 1.0f, size - 1.0f, size * 0.12f, kWhite);
    return image;
}

Image Ring(int size, float thickness) {
    Image image(size, size);
    SpritePainter p(image);
    const float r = Radius(p);
    // The thickness is in pixels and grows inwards, so the outer edge stays put whatever its
    // value.
    p.Ring(Centre(p), r, r - thickness, kWhite);
    return image;
}

Image Circle(int size) {
    Image image(size, size);
    SpritePainter p(image);
    p.Disc(Centre(p), Radius(p), kWhite);
    return image;
}

Image JoystickBase(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const PaintPoint o = Centre(p);
    const float r = Radius(p);
    p.Disc(o, r, Hex(0xFFFFFF, 0.18f));
    // Blended over the faint disc, the rim ends up about 0.8 opaque: 0.75 + 0.18 * 0.25.
    p.Ring(o, r, r * 0.93f, Hex(0xFFFFFF, 0.75f));
    // Four arrowheads: the directions one can push.
    for (int i = 0; i < 4; ++i) {
        const float tip = r * 0.86f, base = r * 0.72f, half = r * 0.09f;
        // Built around (0, 0) pointing up, as the quarter turns below only work about the origin;
        // the move to the centre comes after them.
        PaintPoint tri[3] = {{0, -tip}, {-half, -base}, {half, -base}};
        for (PaintPoint& t : tri) {
            const PaintPoint q = t;
            switch (i) {
                // With y down this turns clockwise: the tip (0, -tip) becomes (tip, 0), pointing
                // right. Cases 2 and 3 point down and left.
                case 1: t = {-q.y, q.x}; break;
                case 2: t = {-q.x, -q.y}; break;
                case 3: t = {q.y, -q.x}; break;
                default: break;
            }
            t = {o.x + t.x, o.y + t.y};
        }
        p.Polygon(tri, Hex(0xFFFFFF, 0.55f));
    }
    return image;
}

Image JoystickKnob(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const PaintPoint o = Centre(p);
    const float r = Radius(p);
    p.Disc(o, r, Hex(0xD0D0D0, 0.95f));
    // Shifted up, the light disc leaves a grey rim of 0.08 r at the top and 0.2 r at the bottom,
    // which reads as shade.
    p.Disc({o.x, o.y - r * 0.06f}, r * 0.86f, Hex(0xFFFFFF, 0.95f));
    p.Disc({o.x - r * 0.25f, o.y - r * 0.3f}, r * 0.22f, Hex(0xFFFFFF, 1));
    return image;
}

Image SurvivorAlive(int size) {
    Image image(size, size);
    SpritePainter p(image);
    p.Disc(Centre(p), Radius(p), Hex(0x43A047));
    Person(p, size * 0.15f, size * 0.1f, size * 0.7f, kWhite);
    return image;
}

Image SurvivorCaught(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const float s = float(size);
    p.Disc(Centre(p), Radius(p), Hex(0x616161));
    // The same box as in SurvivorAlive, so the figure stays in place when one icon replaces the
    // other. The cross is drawn last to lie on top.
    Person(p, s * 0.15f, s * 0.1f, s * 0.7f, Hex(0x9E9E9E));
    p.Line({s * 0.25f, s * 0.25f}, {s * 0.75f, s * 0.75f}, s * 0.11f, Hex(0xE53935));
    p.Line({s * 0.75f, s * 0.25f}, {s * 0.25f, s * 0.75f}, s * 0.11f, Hex(0xE53935));
    return image;
}

namespace {
// A lever switch on its box: up and red while it is still to be pressed, down and green after.
Image Lever(int size, bool pressed) {
    Image image(size, size);
    SpritePainter p(image);
    const float s = float(size);
    const Color knob = pressed ? Hex(0x66BB6A) : Hex(0xEF5350);
    p.RoundRect(s * 0.12f, s * 0.55f, s * 0.88f, s * 0.9f, s * 0.1f, kInk);
    p.RoundRect(s * 0.18f, s * 0.6f, s * 0.82f, s * 0.84f, s * 0.07f, pressed ? Hex(0x2E7D32) : Hex(0x546E7A));
    // The pivot lies inside the box, whose top is at 0.55, so the arm drawn over it seems to grow
    // out of it.
    const PaintPoint pivot{s * 0.5f, s * 0.62f};
    const PaintPoint end = pressed ? PaintPoint{s * 0.8f, s * 0.42f} : PaintPoint{s * 0.3f, s * 0.16f};
    p.Line(pivot, end, s * 0.1f, kInk);
    // The larger ink disc leaves an outline of 0.03 s around the knob, about 2 pixels at size 64.
    p.Disc(end, s * 0.13f, kInk);
    p.Disc(end, s * 0.1f, knob);
    return image;
}
}  // namespace

Image SwitchNeeded(int size) { return Lever(size, false); }
Image SwitchDone(int size) { return Lever(size, true); }

Image Exclamation(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const float s = float(size);
    p.Disc(Centre(p), Radius(p), kInk);
    // The smaller disc leaves a tenth of the radius as a dark rim.
    p.Disc(Centre(p), Radius(p) * 0.9f, Hex(0xE53935));
    p.RoundRect(s * 0.43f, s * 0.17f, s * 0.57f, s * 0.62f, s * 0.06f, kWhite);
    p.Disc({s * 0.5f, s * 0.76f}, s * 0.08f, kWhite);
    return image;
}

Image Question(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const float s = float(size);
    p.Disc(Centre(p), Radius(p), kInk);
    p.Disc(Centre(p), Radius(p) * 0.9f, Hex(0xFFCA28));
    // The hook runs clockwise from the left (270) over the top and right to the bottom (540, that
    // is 180), leaving the lower left open. It ends at y = 0.51 s, where the stem below takes
    // over.
    p.Arc({s * 0.5f, s * 0.36f}, s * 0.15f, 270, 540, s * 0.12f, kInk);
    p.Line({s * 0.5f, s * 0.5f}, {s * 0.5f, s * 0.6f}, s * 0.12f, kInk);
    p.Disc({s * 0.5f, s * 0.77f}, s * 0.075f, kInk);
    return image;
}

Image EdgeMarker(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const float s = float(size);
    const PaintPoint o = Centre(p);
    const float r = s * 0.36f;
    p.Ring(o, r, r * 0.8f, kWhite);
    // The base sits at 0.9 r, midway through the ring's band of 0.8 r to r, so the two join
    // without a gap. At size 100 the base is at y = 17.6 and the tip at 1.
    const PaintPoint pointer[] = {{o.x, 1}, {o.x - s * 0.16f, o.y - r * 0.9f}, {o.x + s * 0.16f, o.y - r * 0.9f}};
    p.Polygon(pointer, kWhite);
    return image;
}

Image Coin(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const PaintPoint o = Centre(p);
    const float r = Radius(p);
    p.Disc(o, r, Hex(0xE65100));
    p.Disc(o, r * 0.9f, Hex(0xFFB300));
    p.Ring(o, r * 0.72f, r * 0.64f, Hex(0xFF8F00));
    p.Star(o, r * 0.45f, r * 0.2f, 5, 0, Hex(0xFFE082));
    return image;
}

Image Gem(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const float s = float(size);
    const PaintPoint outline[] = {{s * 0.28f, s * 0.14f}, {s * 0.72f, s * 0.14f}, {s * 0.94f, s * 0.38f},
                                  {s * 0.5f, s * 0.9f},   {s * 0.06f, s * 0.38f}};
    // The dark shape goes first and stays visible as the outline, and as the line between crown
    // and pavilion, which stop at 0.38 and start at 0.41.
    p.Polygon(outline, Hex(0x0D47A1));
    const PaintPoint crown[] = {{s * 0.31f, s * 0.19f}, {s * 0.69f, s * 0.19f}, {s * 0.86f, s * 0.38f}, {s * 0.14f, s * 0.38f}};
    p.Polygon(crown, Hex(0x81D4FA));
    const PaintPoint pavilion[] = {{s * 0.14f, s * 0.41f}, {s * 0.86f, s * 0.41f}, {s * 0.5f, s * 0.83f}};
    p.Polygon(pavilion, Hex(0x29B6F6));
    // Shares the pavilion's top edge and lowest point, so it must be drawn after it to show as a
    // lighter middle.
    const PaintPoint facet[] = {{s * 0.38f, s * 0.41f}, {s * 0.62f, s * 0.41f}, {s * 0.5f, s * 0.83f}};
    p.Polygon(facet, Hex(0x4FC3F7));
    return image;
}

}  // namespace engine::art
