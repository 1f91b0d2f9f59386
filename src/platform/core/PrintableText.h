#pragma once
// Text from data files as it may be shown in an error message or a log line: valid UTF-8
// stays as it is; a byte that is not UTF-8 or a control character (but tab) is written as
// \xNN, so that a broken file can neither garble the terminal nor the log.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

std::string PrintableText(std::string_view bytes);

// The byte offset of the first byte that is not part of valid UTF-8, or npos when all is.
std::size_t FirstInvalidUtf8(std::string_view bytes);

}  // namespace engine
