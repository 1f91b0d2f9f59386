// Typed names: any bytes become a name of at most ten code points of valid UTF-8 without
// control characters, and cutting it again changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/Utf8.h"
#include "ui/matchmaking/UserName.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace utf8 = engine::ui::utf8;
    const std::string name = CutUserName(std::string_view(reinterpret_cast<const char*>(data), size));
    if (utf8::CodePointCount(name) > kUserNameLength) __builtin_trap();
    if (utf8::Sanitize(name, false) != name) __builtin_trap();
    if (CutUserName(name) != name) __builtin_trap();
    return 0;
}
