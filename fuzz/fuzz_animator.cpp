// Animator controllers: any bytes either give a controller or an error naming the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/animation/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::animation::ControllerLoad load = engine::animation::ParseController("animators/fuzz", text);
    if (!load && load.error.ToString().rfind("animators/fuzz: ", 0) != 0) __builtin_trap();
    return 0;
}
