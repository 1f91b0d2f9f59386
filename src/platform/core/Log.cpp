/*
 * Sends each line to the open file first, then, if the switch is on, to the sink or else standard
 * error. Writef formats into a fixed buffer and passes the result to Write.
 */
#include "platform/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <iostream>

namespace engine::log {
namespace {
bool enabled = true;
std::FILE* file = nullptr;
// Built on first use, so logging from another file's static initialiser still finds a constructed
// sink.
std::function<void(std::string_view)>& Sink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}
}  // namespace

void SetEnabled(bool on) { enabled = on; }
bool Enabled() { return enabled; }

void Write(std::string_view line) {
    if (file) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fputc('\n', file);
        std::fflush(file);
    }
    if (!enabled) return;
    if (Sink()) {
        Sink()(line);
        return;
    }
    std::cerr << line << '\n';
}

void Writef(const char* format, ...) {
    if (!enabled && !file) return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return;
    // vsnprintf returns the length the full text needed, not what it stored: for 1500 bytes, the
    // 1023 that fit are written.
    Write(std::string_view(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n)
                                                                            : sizeof buffer - 1));
}

void SetSink(std::function<void(std::string_view)> sink) { Sink() = std::move(sink); }

bool OpenFile(const char* path) {
    // An earlier file is closed even if opening the new one then fails.
    CloseFile();
    file = std::fopen(path, "w");
    return file != nullptr;
}

void CloseFile() {
    if (file) std::fclose(file);
    file = nullptr;
}

}  // namespace engine::log
