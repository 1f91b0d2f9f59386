#pragma once
// The engine's log: one line per call, UTF-8. It can be switched off (the game's debug mode
// switches it on and off); while off, nothing is formatted, unless a log file is open: the
// file gets every line whatever the switch says (`--log FILE`).
#include <functional>
#include <string_view>

namespace engine::log {

void SetEnabled(bool enabled);
bool Enabled();
void Write(std::string_view line);
void Writef(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Where lines go (standard error by default); tests capture them here. nullptr restores it.
void SetSink(std::function<void(std::string_view)> sink);
// Opens (truncates) `path` and writes every later line there too, switched on or not, each
// flushed at once so that a run that dies leaves its log. False when it cannot be opened.
bool OpenFile(const char* path);
// Closes the log file (the lines go to the sink alone again).
void CloseFile();

}  // namespace engine::log
