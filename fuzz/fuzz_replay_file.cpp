// Replay files: any bytes are read without a crash, and a replay that is read writes out to a
// text that reads back to the same replay.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/replay/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto replay = ParseReplay(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!replay) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const std::string text = ReplayText(*replay);
    const auto again = ParseReplay(text, error);
    if (!again || again->steps != replay->steps || again->seed != replay->seed || ReplayText(*again) != text)
        __builtin_trap();
    return 0;
}
