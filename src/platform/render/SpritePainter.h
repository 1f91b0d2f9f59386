#pragma once
// Draws flat antialiased shapes into an Image: the built-in sprites are made of these.
// Coordinates are pixels, x right and y down, pixel centres at +0.5. Each shape's coverage of
// a pixel comes from its signed distance at the pixel centre, so edges blend over one pixel.
// Colours are blended "over" in straight (not premultiplied) alpha.
#include <span>

#include "platform/math/Color.h"
#include "platform/render/Image.h"

namespace engine {

struct PaintPoint {
    float x = 0, y = 0;
};

class SpritePainter {
public:
    explicit SpritePainter(Image& target);

    void Fill(Color c);
    void Rect(float x0, float y0, float x1, float y1, Color c);
    void RoundRect(float x0, float y0, float x1, float y1, float radius, Color c);
    void Disc(PaintPoint centre, float radius, Color c);
    void Ring(PaintPoint centre, float outer, float inner, Color c);
    // A straight stroke with round ends.
    void Line(PaintPoint a, PaintPoint b, float width, Color c);
    // A straight stroke with square ends that stop at a and b (a rotated rectangle).
    void Bar(PaintPoint a, PaintPoint b, float width, Color c);
    // Any simple polygon; even-odd rule for the inside.
    void Polygon(std::span<const PaintPoint> points, Color c);
    // A regular star; rotation 0 puts a point straight up.
    void Star(PaintPoint centre, float outer, float inner, int points, float rotationDegrees, Color c);
    // A pie slice; angles in degrees clockwise from straight up.
    void Sector(PaintPoint centre, float radius, float fromDegrees, float toDegrees, Color c);
    // A stretch of circle `width` wide, between two angles as for Sector; square ends.
    void Arc(PaintPoint centre, float radius, float fromDegrees, float toDegrees, float width, Color c);

    // Shapes touch only pixels inside this rectangle (whole pixels) until the clip is reset.
    void Clip(int x0, int y0, int x1, int y1);
    void ResetClip();

    int width() const { return image_.width; }
    int height() const { return image_.height; }

private:
    template <class SignedDistance>
    void Shape(float x0, float y0, float x1, float y1, Color c, SignedDistance&& distance);
    void Blend(int x, int y, Color c, float coverage);

    Image& image_;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
};

// A colour from 0xRRGGBB and an opacity.
constexpr Color Hex(unsigned rgb, float alpha = 1) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
            float(rgb & 0xFF) / 255.0f, alpha};
}

}  // namespace engine
