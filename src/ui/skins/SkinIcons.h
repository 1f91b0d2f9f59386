#pragma once
// The skin shop's icons: one picture per skin of the catalogue, kept in the sprite library as
// "SkinIcon/" + its icon name. A skin with an item of its own ("Skins/" + its skin name) is
// painted from that item, made once out of every camera's sight and destroyed again; a skin
// without one (the star slot has no display) gets a painted star. Pictures already in the
// library are kept, so a second call costs only the look-ups.
// Cost: about 1 ms a skin, once per run (the first time the shop opens).
#include <string>

#include "platform/render/Image.h"

namespace engine {
class World;
}
struct SkinInfo;
struct SkinStore;

namespace SkinIcons {

constexpr int kSize = 96;

std::string SpriteName(const SkinInfo& skin);
// Paints the icons the library does not hold yet for every skin of `store`.
void Ensure(engine::World& world, SkinStore& store);
// The star slot's picture: gold for the shop's, rose for the lottery's.
engine::Image StarIcon(int size, bool lottery);

}  // namespace SkinIcons
