/*
 * Holds one table of 32 layer names, shared by all callers, and turns names into indices and masks
 * by searching it.
 */
#include "platform/core/Layers.h"

#include <array>
#include <string>

namespace engine {
namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Ground";
        n[9] = "Wall";
        n[10] = "Window";
        return n;
    }();
    return names;
}
}  // namespace

int LayerFromName(std::string_view name) {
    auto& n = Names();
    // Unnamed slots are skipped, and when two layers share a name the lower index wins.
    for (int i = 0; i < 32; ++i)
        if (!n[static_cast<size_t>(i)].empty() && n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

// The view points into the table, so registering that layer again invalidates it.
std::string_view LayerName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[static_cast<size_t>(layer)];
}

void RegisterLayer(int layer, std::string_view name) {
    if (layer < 0 || layer >= 32) return;
    Names()[static_cast<size_t>(layer)] = std::string(name);
}

LayerMask MaskOf(std::initializer_list<std::string_view> names) {
    LayerMask m = 0;
    // "Ground" and "Wall" give 1<<8 | 1<<9, which is 0x300.
    for (auto n : names) m |= MaskOfLayer(LayerFromName(n));
    return m;
}

}  // namespace engine
