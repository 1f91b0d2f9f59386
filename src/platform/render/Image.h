#pragma once
// A CPU-side RGBA8 picture: sprites, glyph atlas pages and screenshots. Row 0 is the top.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Named pictures the interface draws ("Joystick/Ring", "Flag/CN", "Prop/Shield"). Filled at
// start-up by the sprite generator; a missing name draws as a plain white rectangle.
struct Sprite {
    std::string name;
    const Image* image = nullptr;
    // Part of the image this sprite covers, in pixels.
    int x = 0, y = 0, width = 0, height = 0;
};

class SpriteLibrary {
public:
    // Draws the picture of a name the library does not hold yet; an empty image for a name
    // it does not know.
    using Painter = std::function<Image(const std::string& name)>;

    static SpriteLibrary& Get();
    // Takes the picture; a name added again replaces the earlier one.
    const Sprite& Add(std::string name, Image image);
    // A name not held yet is asked of the painter, and what it draws is kept: pictures
    // nobody looks up (every one in a headless match) are never drawn.
    const Sprite* Find(const std::string& name) const;
    void SetPainter(Painter painter) { painter_ = std::move(painter); }
    // Bumped whenever a picture is added, so the renderer knows to upload again.
    std::uint64_t revision() const { return revision_; }
    template <class F>
    void ForEach(F&& f) const {
        for (auto& e : entries_) f(e->sprite, *e->image);
    }

private:
    struct Entry {
        Sprite sprite;
        std::unique_ptr<Image> image;
    };
    const Sprite* Held(const std::string& name) const;

    // Mutable: painting on first look-up is a cache fill, invisible to the callers.
    mutable std::vector<std::unique_ptr<Entry>> entries_;
    mutable std::uint64_t revision_ = 0;
    Painter painter_;
};

}  // namespace engine
