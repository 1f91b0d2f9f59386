#pragma once
// The engine's log: one line per call, UTF-8. It can be switched off (the game's debug mode
// switches it on and off); while off, nothing is formatted.
#include <functional>
#include <string_view>

namespace engine::log {

void SetEnabled(bool enabled);
bool Enabled();
void Write(std::string_view line);
void Writef(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Where lines go (standard error by default); tests capture them here. nullptr restores it.
void SetSink(std::function<void(std::string_view)> sink);

}  // namespace engine::log
