#pragma once
// The prop catalogue texts the shop reads: per kind "name_description_price", in English
// (prices in gems) and in Chinese (prices in coins). The English name also names the prop's
// icon ("Prop/" + name).
#include <string_view>

#include "combat/props/PropType.h"

struct ShopPropText {
    std::string_view name;
    std::string_view description;
    int price = 0;
};

std::string_view ShopPropCatalogueText(PropType kind, bool chinese);
// Splits a catalogue text at its underscores: 0 the name, 1 the description, 2 the price.
ShopPropText SplitShopPropText(std::string_view text);
