#pragma once
// UTF-8 helpers for texts and input fields. Positions counted in code points never split a
// character; malformed bytes decode as U+FFFD and are dropped by Sanitize.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point starting at byte `at` and moves `at` past it (at least one byte).
char32_t Next(std::string_view text, std::size_t& at);
std::size_t CodePointCount(std::string_view text);
// Byte offset of code point `index` (the text's size when index is at or past the end).
std::size_t ByteOffset(std::string_view text, std::size_t index);
void Append(std::string& out, char32_t codePoint);
// `text` without malformed sequences (and without NUL or other C0 controls but '\n' when
// keepNewlines, none otherwise).
std::string Sanitize(std::string_view text, bool keepNewlines);

}  // namespace engine::ui::utf8
