#pragma once
// The prop catalogue: per kind a text "name_description_price". The international edition
// uses EngInformation (prices in gems); the Chinese edition ChineseInformation (prices in
// coins). The English name also names the prop's icon picture.
#include <string_view>

#include "match/characters/PropType.h"

struct PropsInformation {
    static std::string_view EngInformation(PropType kind);
    static std::string_view ChineseInformation(PropType kind);
    // The catalogue of the edition chosen at start-up.
    static std::string_view Information(PropType kind, bool chinese);

    // The parts of a catalogue text: 0 the display name, 1 the description, 2 the price.
    struct Entry {
        std::string_view name;
        std::string_view description;
        int price = 0;
    };
    static Entry Split(std::string_view text);
};
