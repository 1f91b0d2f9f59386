#pragma once
// Named layers (0..31) and masks. The game's layers: "Default" 0, "UI" 5, "Ground" 8,
// "Wall" 9, "Window" 10; more can be registered at start-up.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

// -1 when the name is unknown.
int LayerFromName(std::string_view name);
std::string_view LayerName(int layer);
void RegisterLayer(int layer, std::string_view name);
// Mask of the named layers; unknown names add nothing.
LayerMask MaskOf(std::initializer_list<std::string_view> names);
constexpr LayerMask MaskOfLayer(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

}  // namespace engine
