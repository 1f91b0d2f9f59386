/*
 * Fills the sprite library with the skin pictures it lacks, under names built by SpriteName, which
 * SkinShopItem uses again to look them up. Ensure walks the store's lists and chooses a source for
 * each skin: star skins are computed pixel by pixel by StarIcon, which asks InsideStar about each
 * sample point, while other skins are portraits of a temporarily instantiated item. The library is
 * the only state kept between calls.
 */
#include "ui/skins/SkinIcons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/data/Resources.h"
#include "platform/render/Portrait.h"
#include "progression/models/SkinInfo.h"

namespace {

// Far below every level and the menus' stage: no camera sees the item while it is painted.
constexpr engine::Vector3 kPaintPlace{0, -2000, 0};
constexpr int kStarPoints = 5;
constexpr float kInnerRadius = 0.42f;

// Follows a ray from the point towards +x and flips the answer at each edge it crosses. An edge
// counts only when its ends lie on different sides of y, which also keeps horizontal edges away
// from the division by yj - yi.
bool InsideStar(float x, float y) {
    // The star as a polygon of 2 x kStarPoints corners, point up; even-odd rule.
    constexpr int corners = 2 * kStarPoints;
    bool inside = false;
    auto corner = [](int i, float& cx, float& cy) {
        const float radius = (i % 2 == 0) ? 1.0f : kInnerRadius;
        // Corner 0 sits at 90 degrees, the top point (0, 1), and each step adds 36 degrees: corner
        // 1 is at 126 degrees on the inner radius.
        const float angle = static_cast<float>(std::numbers::pi) * (0.5f + static_cast<float>(i) * 2.0f / corners);
        cx = radius * std::cos(angle);
        cy = radius * std::sin(angle);
    };
    for (int i = 0, j = corners - 1; i < corners; j = i++) {
        float xi, yi, xj, yj;
        corner(i, xi, yi);
        corner(j, xj, yj);
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

}  // namespace

namespace SkinIcons {

std::string SpriteName(const SkinInfo& skin) { return "SkinIcon/" + skin.iconName; }

engine::Image StarIcon(int size, bool lottery) {
    engine::Image image(size, size);
    const engine::Color deep = lottery ? engine::Color{0.85f, 0.3f, 0.55f, 1} : engine::Color{0.95f, 0.62f, 0.1f, 1};
    const engine::Color light = lottery ? engine::Color{1.0f, 0.7f, 0.85f, 1} : engine::Color{1.0f, 0.9f, 0.4f, 1};
    constexpr int kSamples = 3;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Maps the image to -1.1..1.1, leaving a margin round the star of radius 1. v
                    // falls as y grows, so row 0 is the top.
                    const float u = ((x + (sx + 0.5f) / kSamples) / size) * 2.2f - 1.1f;
                    const float v = 1.1f - ((y + (sy + 0.5f) / kSamples) / size) * 2.2f;
                    covered += InsideStar(u, v);
                }
            // Lighter towards the top left, as the painted items are lit.
            const float t = std::clamp(1.0f - (static_cast<float>(x + y) / (2.0f * size)), 0.0f, 1.0f);
            std::uint8_t* px = image.At(x, y);
            px[0] = static_cast<std::uint8_t>((deep.r + (light.r - deep.r) * t) * 255);
            px[1] = static_cast<std::uint8_t>((deep.g + (light.g - deep.g) * t) * 255);
            px[2] = static_cast<std::uint8_t>((deep.b + (light.b - deep.b) * t) * 255);
            // Multiplying before the integer division keeps the partial steps: 4 of 9 samples give
            // 1020 / 9 = 113.
            px[3] = static_cast<std::uint8_t>(255 * covered / (kSamples * kSamples));
        }
    return image;
}

void Ensure(engine::World& world, SkinStore& store) {
    engine::SpriteLibrary& sprites = engine::SpriteLibrary::Get();
    for (std::vector<SkinInfo>* list : store.AllLists())
        for (const SkinInfo& skin : *list) {
            const std::string name = SpriteName(skin);
            if (skin.iconName.empty() || sprites.Find(name)) continue;
            if (skin.skinType == SkinType::StarSkin) {
                sprites.Add(name, StarIcon(kSize, skin.getWay == GetSkinWay::LuckyDraw));
                continue;
            }
            const std::string item = "Skins/" + skin.SkinName;
            // Nothing is added here, so the next call looks for the item again.
            if (!engine::resources::Exists(item)) continue;
            engine::GameObject* made = world.Instantiate(item, nullptr, kPaintPlace);
            if (!made) continue;
            sprites.Add(name, engine::PaintPortrait(*made, kSize));
            world.Destroy(made);
        }
}

}  // namespace SkinIcons
