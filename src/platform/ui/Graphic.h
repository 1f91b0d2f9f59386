#pragma once
// Graphics: interface objects that draw (images, texts). Each one fills its rectangle with
// quads through a QuadSink, in the rectangle's local coordinates (origin at the pivot); the
// sink maps them to the screen and adds the canvas groups' alpha.
#include "platform/math/Color.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiGeometry.h"

namespace engine {
struct Image;
}

namespace engine::ui {

// How a canvas's own space reaches the screen: an overlay canvas's space already is the
// screen; a world-space canvas lies on a plane of the world seen through a camera.
struct CanvasProjection {
    bool world = false;
    Vector3 origin, axisX, axisY;  // world-space canvases: canvas point (x, y) = origin + x·axisX + y·axisY
    const WorldToScreen* project = nullptr;
    float pixelScale = 1;  // screen pixels per canvas unit, for crisp glyphs

    bool ToScreen(Vector2 canvasPoint, Vector2& screen) const {
        if (!world) {
            screen = canvasPoint;
            return true;
        }
        Vector3 p = origin + axisX * canvasPoint.x + axisY * canvasPoint.y;
        return (*project)(p, screen);
    }
};

class QuadSink {
public:
    QuadSink(UiDrawList& list, const Affine2& toCanvas, const CanvasProjection& projection, float alpha)
        : list_(list), toCanvas_(toCanvas), projection_(projection), alpha_(alpha) {}

    // An axis-aligned local rectangle with the matching rectangle of the image (uv 0..1).
    void AddRect(const UiRect& local, const UiRect& uv, const engine::Image* image, Color color);
    // Any four local points, drawn as triangles (0, 1, 2) and (0, 2, 3).
    void AddQuad(const Vector2 local[4], const Vector2 uv[4], const engine::Image* image, Color color);

    float pixelScale() const { return projection_.pixelScale; }
    const Affine2& toCanvas() const { return toCanvas_; }
    bool onWorldCanvas() const { return projection_.world; }

private:
    UiDrawList& list_;
    const Affine2& toCanvas_;
    const CanvasProjection& projection_;
    float alpha_;
};

class Graphic : public UiBehaviour {
public:
    Color color = Color::White();
    // Whether the pointer stops at this graphic (and reaches the handler above it).
    bool raycastTarget = true;

    void Awake() override { rectTransform(); }

    // Appends this graphic's quads; `rect` is its local rectangle from this frame's layout.
    virtual void Populate(QuadSink& sink, const UiRect& rect) = 0;
    // The size the graphic would like in a layout (a sprite's pixels, a text's extent).
    virtual Vector2 PreferredSize() { return {0, 0}; }

    // The colour a button or toggle multiplies in (pressed, disabled).
    void SetTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    Color DrawColor() const {
        return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
    }

protected:
    Graphic() : UiBehaviour(UiKind::Graphic) {}

private:
    Color tint_ = Color::White();
};

}  // namespace engine::ui
