// The game's icon for desktop launchers: a survivor running under a crescent moon, watched by
// the killer's red eyes, on a night-blue tile. Drawn at any size; nothing in-game uses it.
#include <algorithm>
#include <array>

#include "platform/render/SpriteArt.h"
#include "platform/render/SpritePainter.h"

namespace engine::art {

Image AppIcon(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const float s = float(size);
    const Color night = Hex(0x1B2145), moon = Hex(0xF4E3A1), eyes = Hex(0xE53935), survivor = Hex(0x4DD0E1);
    p.RoundRect(s * 0.03f, s * 0.03f, s * 0.97f, s * 0.97f, s * 0.2f, night);
    // The crescent: the moon's disc with a night disc over its lower left.
    p.Disc({s * 0.68f, s * 0.3f}, s * 0.19f, moon);
    p.Disc({s * 0.6f, s * 0.36f}, s * 0.16f, night);
    // The killer's eyes, low in the dark.
    p.Disc({s * 0.2f, s * 0.5f}, s * 0.045f, eyes);
    p.Disc({s * 0.31f, s * 0.5f}, s * 0.045f, eyes);
    // The survivor in mid-stride: head, leaning body, one leg forward and one back.
    const float w = std::max(1.5f, s * 0.07f);
    p.Disc({s * 0.6f, s * 0.58f}, s * 0.07f, survivor);
    p.Line({s * 0.57f, s * 0.66f}, {s * 0.5f, s * 0.78f}, w, survivor);
    p.Line({s * 0.5f, s * 0.78f}, {s * 0.62f, s * 0.9f}, w, survivor);
    p.Line({s * 0.5f, s * 0.78f}, {s * 0.38f, s * 0.86f}, w, survivor);
    p.Line({s * 0.55f, s * 0.69f}, {s * 0.68f, s * 0.74f}, w * 0.8f, survivor);
    p.Line({s * 0.55f, s * 0.69f}, {s * 0.44f, s * 0.66f}, w * 0.8f, survivor);
    return image;
}

}  // namespace engine::art
