#pragma once
// The clip table every backend shares: finds a clip's file under the asset root, reads and
// checks it, and remembers each loaded path so a clip is read from disk once.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/WavFormat.h"

namespace engine {

// A clip file read from disk, not yet in the table.
struct ClipFile {
    ClipError error = ClipError::None;
    std::filesystem::path file;
    std::vector<std::uint8_t> bytes;
    WavFormat format;
    std::string why;  // detail of a NotAClip error
};

class ClipStore {
public:
    // The clip already loaded from `path`, or an invalid clip.
    AudioClip Find(std::string_view path) const;
    // Locates and reads the clip at a resource path: "<path>.wav" first, then the path as
    // it stands. Logs a failure with the path.
    static ClipFile Read(std::string_view path);
    // The same without the samples (`bytes` stays empty): the header and the file's size,
    // for a backend that only needs the clip's length.
    static ClipFile ReadFormat(std::string_view path);
    // Adds a clip that was read successfully; its id is its index in the table.
    AudioClip Add(std::string_view path, float length);

    const std::string& PathOf(AudioClip clip) const;
    int size() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        std::string path;
        float length;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
