// The country flags, simplified to what reads at icon size: stripes, crosses, discs and
// stars. Drawn for any size; the proportions follow the flag image, not each nation's own.
#include <cmath>
#include <initializer_list>

#include "platform/render/SpriteArt.h"
#include "platform/render/SpritePainter.h"

namespace engine::art {

namespace {
constexpr float kPi = 3.14159265358979f;
const Color kWhite = Hex(0xFFFFFF);

// One band of a striped flag. Only the ratio between weights counts: 1, 2, 1 gives the same bands
// as 2, 4, 2.
struct Stripe {
    Color color;
    float weight;
};

// Stripes from top to bottom, sized by weight. Each runs a pixel under the next, so the
// blended edge between two stripes is as opaque as the stripes.
void Horizontal(SpritePainter& p, std::initializer_list<Stripe> stripes) {
    float total = 0;
    for (const Stripe& s : stripes) total += s.weight;
    float y = 0;
    for (const Stripe& s : stripes) {
        // With weights 1, 2, 1 and a height of 64 the bands are 16, 32 and 16 pixels high.
        const float h = p.height() * s.weight / total;
        p.Rect(0, y, float(p.width()), y + h + 1, s.color);  // runs under the next stripe's edge
        y += h;
    }
}

// Stripes from left to right, sized by weight.
void Vertical(SpritePainter& p, std::initializer_list<Stripe> stripes) {
    float total = 0;
    for (const Stripe& s : stripes) total += s.weight;
    float x = 0;
    for (const Stripe& s : stripes) {
        const float w = p.width() * s.weight / total;
        // Reaches one pixel into the next stripe, which is then painted over it, so the stripes
        // must be drawn in list order.
        p.Rect(x, 0, x + w + 1, float(p.height()), s.color);
        x += w;
    }
}

// The point at `degrees` clockwise from straight up, `r` from `o`.
PaintPoint Around(PaintPoint o, float r, float degrees) {
    const float a = degrees * kPi / 180;
    // Image y grows downwards, hence the minus: 0 degrees lands above `o`, 90 to its right, 180
    // below.
    return {o.x + r * std::sin(a), o.y - r * std::cos(a)};
}

// Clockwise angle from `from` towards `to`, for turning a star's point at something.
float Facing(PaintPoint from, PaintPoint to) {
    // The arguments are x first, then y negated, which measures from straight up instead of from
    // the x axis. A target directly to the right gives 90, one directly below gives 180.
    return std::atan2(to.x - from.x, -(to.y - from.y)) * 180 / kPi;
}

// The union flag inside the rectangle (x, y, w, h).
void UnionFlag(SpritePainter& p, float x, float y, float w, float h) {
    const Color blue = Hex(0x012169), red = Hex(0xC8102E);
    // The diagonals overshoot the rectangle on purpose, and the clip cuts them off at its edges.
    // It has to be reset at the end, or whatever the caller draws next would be cut to this
    // rectangle too.
    p.Clip(int(x), int(y), int(std::ceil(x + w)), int(std::ceil(y + h)));
    p.Rect(x, y, x + w, y + h, blue);
    // Extending by the same fraction of each side keeps the diagonals on the lines through the
    // corners.
    const float ex = w * 0.1f, ey = h * 0.1f;  // carry the diagonals past the corners
    const PaintPoint tl{x - ex, y - ey}, br{x + w + ex, y + h + ey};
    const PaintPoint tr{x + w + ex, y - ey}, bl{x - ex, y + h + ey};
    p.Bar(tl, br, h * 0.2f, kWhite);
    p.Bar(bl, tr, h * 0.2f, kWhite);
    p.Bar(tl, br, h * 0.067f, red);
    p.Bar(bl, tr, h * 0.067f, red);
    const float cx = x + w / 2, cy = y + h / 2;
    // The upright cross goes on after the diagonals so that it covers their crossing. Its white
    // arms are h / 3 wide and the red ones h / 5, about 21 and 13 pixels at a height of 64.
    p.Rect(cx - h / 6, y, cx + h / 6, y + h, kWhite);
    p.Rect(x, cy - h / 6, x + w, cy + h / 6, kWhite);
    p.Rect(cx - h / 10, y, cx + h / 10, y + h, red);
    p.Rect(x, cy - h / 10, x + w, cy + h / 10, red);
    p.ResetClip();
}

void UnitedKingdom(SpritePainter& p) { UnionFlag(p, 0, 0, float(p.width()), float(p.height())); }

void UnitedStates(SpritePainter& p) {
    const float w = float(p.width()), h = float(p.height());
    p.Fill(kWhite);
    // Paints stripes 0, 2, ... 12, seven in all; the white fill shows through as the other six.
    // Edges are computed from the index, so rounding does not build up down the flag.
    for (int i = 0; i < 13; i += 2) p.Rect(0, h * i / 13, w, h * (i + 1) / 13, Hex(0xB22234));
    // 7 / 13 of the height makes the blue field end exactly where the seventh stripe does.
    const float cw = w * 0.4f, ch = h * 7 / 13;
    p.Rect(0, 0, cw, ch, Hex(0x3C3B6E));
    // Even rows start at column 0 and hold 6 stars, odd rows start at column 1 and hold 5: 5 * 6 +
    // 4 * 5 = 50. Dividing by 12 and 10 leaves a margin on all sides, as columns run from 1/12 to
    // 11/12 of the field.
    for (int row = 0; row < 9; ++row)
        for (int col = row % 2; col < 11; col += 2)
            p.Star({cw * (col + 1) / 12, ch * (row + 1) / 10}, ch * 0.045f, ch * 0.018f, 5, 0, kWhite);
}

void India(SpritePainter& p) {
    Horizontal(p, {{Hex(0xFF9933), 1}, {kWhite, 1}, {Hex(0x138808), 1}});
    const PaintPoint o{p.width() / 2.0f, p.height() / 2.0f};
    // The wheel's diameter is 84% of the middle stripe's height, so it stays within the white.
    const float r = p.height() / 3.0f * 0.42f;
    const Color navy = Hex(0x000080);
    p.Ring(o, r, r * 0.82f, navy);
    // Each line runs through the centre to the opposite side, so 12 lines at 15 degree steps make
    // 24 spokes.
    for (int spoke = 0; spoke < 12; ++spoke)
        p.Line(Around(o, r * 0.85f, spoke * 15.0f), Around(o, r * 0.85f, spoke * 15.0f + 180), r * 0.07f, navy);
    p.Disc(o, r * 0.2f, navy);
}

void France(SpritePainter& p) { Vertical(p, {{Hex(0x0055A4), 1}, {kWhite, 1}, {Hex(0xEF4135), 1}}); }

// One trigram: three bars across `axis` (degrees), each whole or broken in the middle.
void Trigram(SpritePainter& p, PaintPoint centre, float axis, float size, bool b0, bool b1, bool b2) {
    const bool broken[] = {b0, b1, b2};
    for (int i = 0; i < 3; ++i) {
        // The bars sit one step back from the centre, on it, and one step forward along `axis`.
        // SouthKorea passes an axis pointing away from the middle of the flag, so there b0 is the
        // innermost bar and b2 the outermost.
        const PaintPoint mid = Around(centre, size * 0.32f * float(i - 1), axis);
        const PaintPoint a = Around(mid, size * 0.5f, axis + 90), b = Around(mid, size * 0.5f, axis - 90);
        if (!broken[i]) {
            p.Bar(a, b, size * 0.18f, Hex(0x000000));
            continue;
        }
        // The two pieces stop 0.07 of the size short of the middle on either side, which leaves
        // the break between them.
        p.Bar(a, Around(mid, size * 0.07f, axis + 90), size * 0.18f, Hex(0x000000));
        p.Bar(Around(mid, size * 0.07f, axis - 90), b, size * 0.18f, Hex(0x000000));
    }
}

void SouthKorea(SpritePainter& p) {
    const float w = float(p.width()), h = float(p.height());
    p.Fill(kWhite);
    const PaintPoint o{w / 2, h / 2};
    const float r = h / 4;
    // Clockwise angles from straight up towards each corner of the flag.
    const float lowerRight = std::atan2(w, -h) * 180 / kPi, upperLeft = lowerRight + 180;
    // The other two corners mirror the first. At 96 x 64 the angles are about 123.7 lower right,
    // 303.7 upper left, 56.3 upper right and 236.3 lower left.
    const float upperRight = 180 - lowerRight, lowerLeft = 360 - lowerRight;
    const Color red = Hex(0xCD2E3A), blue = Hex(0x0047A0);
    // Red above the upper-left to lower-right axis, blue below, each swelling into the other.
    p.Disc(o, r, blue);
    // The order matters from here: the red half covers the blue disc, then two smaller discs bend
    // the straight border. The end angle may pass 360, here 303.7 + 180 = 483.7, so the half
    // sweeps through straight up.
    p.Sector(o, r, upperLeft, upperLeft + 180, red);
    // Half the radius, centred halfway out, so the small disc touches both the centre and the rim
    // and the S-shaped border has no gaps.
    p.Disc(Around(o, r / 2, upperLeft), r / 2, red);
    p.Disc(Around(o, r / 2, lowerRight), r / 2, blue);
    // At a height of 64, r is 16, the trigrams are centred 24.8 out and their innermost bars about
    // 20.2 out, clear of the disc.
    const float corner = r * 1.55f, size = r * 0.9f;
    Trigram(p, Around(o, corner, upperLeft), upperLeft, size, false, false, false);
    Trigram(p, Around(o, corner, lowerRight), lowerRight, size, true, true, true);
    Trigram(p, Around(o, corner, upperRight), upperRight, size, true, false, true);
    Trigram(p, Around(o, corner, lowerLeft), lowerLeft, size, false, true, false);
}

void Canada(SpritePainter& p) {
    const float w = float(p.width()), h = float(p.height());
    const Color red = Hex(0xD52B1E);
    Vertical(p, {{red, 1}, {kWhite, 2}, {red, 1}});
    // A maple leaf, drawn in a unit box around its centre.
    static const PaintPoint half[] = {{0.0f, -0.48f}, {0.07f, -0.33f}, {0.18f, -0.38f}, {0.14f, -0.12f},
                                      {0.3f, -0.26f},  {0.34f, -0.18f}, {0.46f, -0.2f},  {0.41f, -0.05f},
                                      {0.47f, -0.01f}, {0.24f, 0.16f},  {0.27f, 0.24f},  {0.04f, 0.2f},
                                      {0.03f, 0.42f}};
    constexpr int n = int(sizeof half / sizeof half[0]);
    // `half` goes from the tip down the right side to the stem. The tip lies on the axis and is
    // not mirrored, so 13 points become 25.
    PaintPoint leaf[2 * n - 1];
    const float s = h * 0.8f;
    for (int i = 0; i < n; ++i) leaf[i] = {w / 2 + half[i].x * s, h / 2 + half[i].y * s};
    // Walks the mirrored points back up from the stem, half[12] to half[1], so the outline is a
    // single loop that ends next to the tip.
    for (int i = 1; i < n; ++i) leaf[n - 1 + i] = {w / 2 - half[n - i].x * s, h / 2 + half[n - i].y * s};
    p.Polygon(leaf, red);
}

// The part of a disc within `halfWidth` of a line through its centre at `degrees`.
void BandInDisc(SpritePainter& p, PaintPoint o, float r, float degrees, float halfWidth, Color c) {
    constexpr int kArc = 6;
    const float a = degrees * kPi / 180;
    const float dx = std::sin(a), dy = -std::cos(a);  // along the band
    // (dx, dy) has length 1, so its quarter turn (nx, ny) does as well and offsets along either
    // are in pixels.
    const float nx = -dy, ny = dx;                    // across it
    PaintPoint outline[2 * kArc];
    for (int i = 0; i < kArc; ++i) {
        // Runs from -halfWidth to halfWidth in six even steps: -1, -0.6, -0.2, 0.2, 0.6 and 1
        // times it.
        const float s = halfWidth * (2.0f * i / (kArc - 1) - 1);
        // Half the length of the chord at offset s, which puts the band's ends on the circle.
        // halfWidth must not exceed r, or this takes the root of a negative number.
        const float along = std::sqrt(r * r - s * s);
        outline[i] = {o.x - dx * along + nx * s, o.y - dy * along + ny * s};
        // The far end is filled from the back of the array, so the outline goes round the band
        // instead of crossing itself.
        outline[2 * kArc - 1 - i] = {o.x + dx * along + nx * s, o.y + dy * along + ny * s};
    }
    p.Polygon(outline, c);
}

void Brazil(SpritePainter& p) {
    const float w = float(p.width()), h = float(p.height());
    p.Fill(Hex(0x009C3B));
    const PaintPoint diamond[] = {{w / 2, h * 0.12f}, {w * 0.915f, h / 2}, {w / 2, h * 0.88f}, {w * 0.085f, h / 2}};
    p.Polygon(diamond, Hex(0xFFDF00));
    const PaintPoint o{w / 2, h / 2};
    const float r = h * 0.25f;
    p.Disc(o, r, Hex(0x002776));
    BandInDisc(p, o, r * 0.98f, 80, r * 0.1f, kWhite);
}

void Italy(SpritePainter& p) { Vertical(p, {{Hex(0x009246), 1}, {kWhite, 1}, {Hex(0xCE2B37), 1}}); }
void Russia(SpritePainter& p) { Horizontal(p, {{kWhite, 1}, {Hex(0x0039A6), 1}, {Hex(0xD52B1E), 1}}); }

void Vietnam(SpritePainter& p) {
    p.Fill(Hex(0xDA251D));
    // An inner radius of about 0.38 of the outer one makes the edges of a five-pointed star line
    // up from point to point.
    p.Star({p.width() / 2.0f, p.height() / 2.0f}, p.height() * 0.3f, p.height() * 0.115f, 5, 0, Hex(0xFFFF00));
}

void Japan(SpritePainter& p) {
    p.Fill(kWhite);
    p.Disc({p.width() / 2.0f, p.height() / 2.0f}, p.height() * 0.3f, Hex(0xBC002D));
}

void Australia(SpritePainter& p) {
    const float w = float(p.width()), h = float(p.height());
    p.Fill(Hex(0x012169));
    // Fills the upper left quarter. UnionFlag lifts its own clip, so the stars can be drawn over
    // the rest of the flag.
    UnionFlag(p, 0, 0, w / 2, h / 2);
    p.Star({w / 4, h * 0.75f}, h * 0.15f, h * 0.065f, 7, 0, kWhite);
    const PaintPoint cross[] = {{w * 0.75f, h * 0.84f}, {w * 0.75f, h * 0.2f}, {w * 0.62f, h * 0.44f}, {w * 0.87f, h * 0.38f}};
    for (const PaintPoint& star : cross) p.Star(star, h * 0.07f, h * 0.03f, 7, 0, kWhite);
    p.Star({w * 0.81f, h * 0.56f}, h * 0.04f, h * 0.017f, 5, 0, kWhite);
}

void China(SpritePainter& p) {
    const float w = float(p.width()), h = float(p.height());
    p.Fill(Hex(0xEE1C25));
    const Color gold = Hex(0xFFFF00);
    // Positions are on a grid of 30 by 20 units, which at 96 x 64 puts this star at (16, 16). w
    // and h are floats, so the divisions keep their fractions.
    const PaintPoint big{w * 5 / 30, h * 5 / 20};
    p.Star(big, h * 3 / 20, h * 3 / 20 * 0.38f, 5, 0, gold);
    const PaintPoint small[] = {{w * 10 / 30, h * 2 / 20}, {w * 12 / 30, h * 4 / 20}, {w * 12 / 30, h * 7 / 20}, {w * 10 / 30, h * 9 / 20}};
    // Turns a point of each small star towards the centre of the big one. For the first, at (32,
    // 6.4), the angle is about -121 degrees, left and downwards.
    for (const PaintPoint& s : small) p.Star(s, h / 20, h / 20 * 0.38f, 5, Facing(s, big), gold);
}

void Spain(SpritePainter& p) {
    Horizontal(p, {{Hex(0xAA151B), 1}, {Hex(0xF1BF00), 2}, {Hex(0xAA151B), 1}});
}

void Germany(SpritePainter& p) { Horizontal(p, {{Hex(0x000000), 1}, {Hex(0xDD0000), 1}, {Hex(0xFFCE00), 1}}); }

void Philippines(SpritePainter& p) {
    const float w = float(p.width()), h = float(p.height());
    Horizontal(p, {{Hex(0x0038A8), 1}, {Hex(0xCE1126), 1}});
    // 0.866 is the height of an equilateral triangle with side 1, so the triangle's three sides
    // all equal the flag's height.
    const float depth = h * 0.866f;
    const PaintPoint triangle[] = {{0, 0}, {depth, h / 2}, {0, h}};
    p.Polygon(triangle, kWhite);
    const Color gold = Hex(0xFCD116);
    // A third of the depth from the left edge is the triangle's centre of gravity.
    const PaintPoint sun{depth / 3, h / 2};
    // Eight rays leave the centre 45 degrees apart; the disc drawn afterwards hides where they
    // meet.
    for (int ray = 0; ray < 8; ++ray) p.Bar(sun, Around(sun, h * 0.16f, 45.0f * ray), h * 0.035f, gold);
    p.Disc(sun, h * 0.075f, gold);
    const PaintPoint stars[] = {{h * 0.09f, h * 0.11f}, {h * 0.09f, h * 0.89f}, {depth - h * 0.12f, h / 2}};
    for (const PaintPoint& s : stars) p.Star(s, h * 0.045f, h * 0.018f, 5, 0, gold);
    (void)w;
}

void SaudiArabia(SpritePainter& p) {
    const float w = float(p.width()), h = float(p.height());
    p.Fill(Hex(0x006C35));
    // The inscription as a line of strokes, the sword beneath it.
    for (int i = 0; i < 9; ++i) {
        // Nine strokes spread from 0.24 to 0.76 of the width. Their tops cycle through three
        // heights, 0.3, 0.35 and 0.4, and all end on the line drawn at 0.52.
        const float x = w * (0.24f + 0.065f * i);
        p.Line({x, h * (0.3f + 0.05f * (i % 3))}, {x, h * 0.52f}, h * 0.04f, kWhite);
    }
    p.Line({w * 0.22f, h * 0.52f}, {w * 0.78f, h * 0.52f}, h * 0.04f, kWhite);
    p.Bar({w * 0.25f, h * 0.7f}, {w * 0.76f, h * 0.7f}, h * 0.05f, kWhite);
    p.Bar({w * 0.7f, h * 0.64f}, {w * 0.7f, h * 0.76f}, h * 0.04f, kWhite);
}

void Mexico(SpritePainter& p) {
    Vertical(p, {{Hex(0x006847), 1}, {kWhite, 1}, {Hex(0xCE1126), 1}});
    const PaintPoint o{p.width() / 2.0f, p.height() / 2.0f};
    const float r = p.height() * 0.17f;
    // The sector covers the lower part, from 100 through 180 to 260 degrees. The white disc then
    // hides all but its rim, between 0.95 and 1.1 of r, so these three must stay in this order.
    p.Sector(o, r * 1.1f, 100, 260, Hex(0x2E7D32));
    p.Disc(o, r * 0.95f, kWhite);
    p.Disc(o, r * 0.8f, Hex(0x8C5A2B));
}

void Malaysia(SpritePainter& p) {
    const float w = float(p.width()), h = float(p.height());
    p.Fill(kWhite);
    for (int i = 0; i < 14; i += 2) p.Rect(0, h * i / 14, w, h * (i + 1) / 14, Hex(0xCC0001));
    const Color blue = Hex(0x010066), gold = Hex(0xFFCC00);
    // 8 / 14 of the height ends the blue field on a stripe edge, below the eighth stripe.
    const float cw = w / 2, ch = h * 8 / 14;
    p.Rect(0, 0, cw, ch, blue);
    const float r = ch * 0.36f;
    p.Disc({cw * 0.36f, ch / 2}, r, gold);
    // Cuts the gold disc to a crescent. The left edge moves to 0.54 r from the gold centre,
    // leaving 0.46 r of gold there, while the right edge reaches 1.1 r and opens it. The colour
    // must match the field, since the cut spills over onto it.
    p.Disc({cw * 0.36f + r * 0.28f, ch / 2}, r * 0.82f, blue);
    p.Star({cw * 0.7f, ch / 2}, ch * 0.3f, ch * 0.14f, 14, 0, gold);
}

void Turkey(SpritePainter& p) {
    const float h = float(p.height());
    p.Fill(Hex(0xE30A17));
    p.Disc({h * 0.5f, h / 2}, h * 0.25f, kWhite);
    // The same cut in the background's red: the crescent is 0.1125 h thick at the left and open at
    // the right.
    p.Disc({h * 0.5625f, h / 2}, h * 0.2f, Hex(0xE30A17));
    // -90 turns a point of the star to the left, towards the crescent.
    p.Star({h * 0.86f, h / 2}, h * 0.125f, h * 0.05f, 5, -90, kWhite);
}

void Indonesia(SpritePainter& p) { Horizontal(p, {{Hex(0xFF0000), 1}, {kWhite, 1}}); }

void Portugal(SpritePainter& p) {
    const float w = float(p.width()), h = float(p.height());
    Vertical(p, {{Hex(0x006600), 2}, {Hex(0xFF0000), 3}});
    // Weights 2 and 3 put the colour border at 2 / 5 of the width, and the emblem is centred on
    // it.
    const PaintPoint o{w * 0.4f, h / 2};
    const Color gold = Hex(0xFFE000);
    p.Ring(o, h * 0.25f, h * 0.2f, gold);
    p.Bar({o.x - h * 0.23f, o.y}, {o.x + h * 0.23f, o.y}, h * 0.035f, gold);
    p.RoundRect(o.x - h * 0.12f, o.y - h * 0.14f, o.x + h * 0.12f, o.y + h * 0.15f, h * 0.05f, Hex(0xFF0000));
    p.RoundRect(o.x - h * 0.08f, o.y - h * 0.1f, o.x + h * 0.08f, o.y + h * 0.11f, h * 0.04f, kWhite);
    // Offsets from the centre as fractions of the flag's height, also for x, so the cross of dots
    // keeps its shape at other proportions.
    const PaintPoint dots[] = {{0, -0.05f}, {-0.045f, 0}, {0, 0}, {0.045f, 0}, {0, 0.05f}};
    for (const PaintPoint& d : dots) p.Disc({o.x + d.x * h, o.y + d.y * h}, h * 0.018f, Hex(0x003399));
}

void Thailand(SpritePainter& p) {
    const Color red = Hex(0xA51931);
    // The weights add up to 6, which gives the middle stripe a third of the height.
    Horizontal(p, {{red, 1}, {kWhite, 1}, {Hex(0x2D2A4A), 2}, {kWhite, 1}, {red, 1}});
}

void Netherlands(SpritePainter& p) { Horizontal(p, {{Hex(0xAE1C28), 1}, {kWhite, 1}, {Hex(0x21468B), 1}}); }

// A row's position in the table below is its country index, so moving a row changes which flag an
// index and its "Flag/<index>" name stand for. Plain pointers allow the table to be constexpr.
struct FlagEntry {
    const char* code;
    void (*draw)(SpritePainter&);
};

// By country index; index 12 stands for the Chinese-speaking regions.
constexpr FlagEntry kFlags[kFlagCount] = {
    {"GB", UnitedKingdom}, {"US", UnitedStates}, {"IN", India},      {"FR", France},
    {"KR", SouthKorea},    {"CA", Canada},       {"BR", Brazil},     {"IT", Italy},
    {"RU", Russia},        {"VN", Vietnam},      {"JP", Japan},      {"AU", Australia},
    {"CN", China},         {"ES", Spain},        {"DE", Germany},    {"PH", Philippines},
    {"SA", SaudiArabia},   {"MX", Mexico},       {"MY", Malaysia},   {"TR", Turkey},
    {"ID", Indonesia},     {"PT", Portugal},     {"TH", Thailand},   {"NL", Netherlands},
};
}  // namespace

// Null for an index out of range, so callers must check before making a string of it.
const char* FlagCode(int index) { return index >= 0 && index < kFlagCount ? kFlags[index].code : nullptr; }

Image Flag(int index, int width, int height) {
    Image image(width, height);
    // An unknown index still gives an image of the requested size, fully transparent because a new
    // Image is filled with zeros.
    if (index < 0 || index >= kFlagCount) return image;
    SpritePainter painter(image);
    kFlags[index].draw(painter);
    return image;
}

}  // namespace engine::art
