#pragma once
// The name a skin tile shows: the skin's icon name in the international edition, its Chinese
// name in the Chinese edition (the icon name itself when the table has none, so a new skin
// still shows a name).
#include <string_view>

std::string_view SkinDisplayName(std::string_view iconName, bool chinese);
