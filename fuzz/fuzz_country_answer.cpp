// The country lookup's answers: any bytes give no country or one of the table's indices.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ui/matchmaking/CountryTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view answer(reinterpret_cast<const char*>(data), size);
    const auto index = CountryIndexFromAnswer(answer);
    if (index && (*index < 0 || *index >= kNoCountry)) __builtin_trap();
    if (index && answer.find("loc=") == std::string_view::npos) __builtin_trap();
    return 0;
}
