#pragma once
// An image: a rectangle of colour, or of a named sprite tinted by the colour. A filled image
// shows only fillAmount (0..1) of itself: a horizontal or vertical wipe from fillOrigin, or a
// radial 360° sweep around its centre (drawn as a fan of quads).
//
// fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
// 1 right, 2 top, 3 left. The radial sweep runs clockwise on screen unless fillClockwise is
// false; its angle is measured on the rectangle squashed to a square, so each corner sits at
// a multiple of 45°.
#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"

namespace engine {
struct Sprite;
}

namespace engine::ui {

enum class ImageType : std::uint8_t { Simple, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
public:
    // A name of the SpriteLibrary; empty or unknown draws a plain rectangle.
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Keeps the sprite's proportions inside the rectangle (centred).
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's pixels, pinning the anchors to one point.
    void SetNativeSize();
    // The sprite `sprite` names, looked up again only when the name or the library changed.
    const Sprite* ResolvedSprite();

    void Populate(QuadSink& sink, const UiRect& rect) override;
    Vector2 PreferredSize() override;

private:
    void PopulateRadial(QuadSink& sink, const UiRect& rect, const UiRect& uv, const engine::Image* image,
                        Color tinted) const;

    const Sprite* resolved_ = nullptr;
    std::string resolvedName_;
    std::uint64_t resolvedRevision_ = ~0ull;
};

}  // namespace engine::ui
