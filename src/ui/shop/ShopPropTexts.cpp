/*
 * Stores one packed text per prop kind and language, and cuts such a text into name, description
 * and price. A caller picks the text by kind and passes it to the splitter. The pieces are views
 * into the text, so nothing is copied and the text must outlive them.
 */
#include "ui/shop/ShopPropTexts.h"

#include <charconv>

namespace {
// The rows are indexed by the numeric value of PropType, so their order must follow the enum in
// both tables.
constexpr std::string_view kEnglish[kPropTypeCount] = {
    "Epinephrine_Get a faster speed for 2 seconds_15",
    "Shield_Survivor gets protective cover, and holds for 4 seconds_20",
    "Trap_Make survivors unable to move and expose their vision for 3 seconds_10",
    "Radar_Explore the location of all survivors on the map_10",
    "InvisibleCloak_Survivor invisible for  4 seconds_20",
};
constexpr std::string_view kChinese[kPropTypeCount] = {
    "肾 上 腺 素_杀手和幸存者都可获得短暂加速效果，持续2s_500",
    "防 护 罩_使幸存者获得一层护盾，可抵挡一次攻击，持续4s_500",
    "陷 阱_杀手放置陷阱，使踩到的幸存者被禁锢3s_500",
    "雷 达_使杀手获得全图视野，探查所有幸存者位置，持续3s_500",
    "隐 身 衣_使幸存者获得隐身效果，持续4s_500",
};
}  // namespace

std::string_view ShopPropCatalogueText(PropType kind, bool chinese) {
    const int i = static_cast<int>(kind);
    if (i < 0 || i >= kPropTypeCount) return {};
    return chinese ? kChinese[i] : kEnglish[i];
}

// Cuts at the first two underscores. "Shield_Survivor gets protective cover, and holds for 4
// seconds_20" gives "Shield", the sentence and 20. With fewer than two underscores, the
// description stays empty and the price stays 0.
ShopPropText SplitShopPropText(std::string_view text) {
    ShopPropText parts;
    const auto first = text.find('_');
    const auto second = first == std::string_view::npos ? first : text.find('_', first + 1);
    parts.name = text.substr(0, first);
    if (second == std::string_view::npos) return parts;
    parts.description = text.substr(first + 1, second - first - 1);
    const std::string_view price = text.substr(second + 1);
    // If no number can be read, from_chars leaves the price at its default of 0.
    std::from_chars(price.data(), price.data() + price.size(), parts.price);
    return parts;
}
