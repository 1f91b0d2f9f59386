/*
 * Finds sound files by resource path, reads and parses them as WAV, and keeps a table of clip
 * paths and lengths. Reading and registering are separate steps: Read and ReadFormat return a
 * ClipFile carrying either a format or an error, and leave the table alone; only Add extends it. A
 * clip's id is its index in that table, which Find and PathOf rely on, so entries must keep their
 * positions.
 */
#include "platform/audio/ClipStore.h"

#include <algorithm>
#include <fstream>
#include <optional>

#include "platform/core/Log.h"
#include "platform/data/Resources.h"

namespace engine {

namespace {
// The extension is appended even when the path has one: "a.wav" is tried as "a.wav.wav" first,
// then as given.
std::optional<std::filesystem::path> LocateClip(std::string_view path) {
    std::string withExtension(path);
    withExtension += ".wav";
    if (auto file = resources::Locate(withExtension)) return file;
    return resources::Locate(path);
}

// Enough for the chunks before the samples of any clip we make (44 bytes) or convert.
constexpr std::size_t kHeadBytes = 4096;

// The first bytes of the file and its size.
bool ReadHead(const std::filesystem::path& file, std::vector<std::uint8_t>& head, std::size_t& size) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // The stream was opened at its end, so this position is the file size; -1 means failure.
    const std::streamoff end = in.tellg();
    if (end < 0) return false;
    size = static_cast<std::size_t>(end);
    // A 1000-byte file gives 1000 bytes, a 10000-byte one 4096.
    head.resize(std::min(size, kHeadBytes));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    return in.gcount() == static_cast<std::streamsize>(head.size());
}

void LogFailure(std::string_view path, const ClipFile& f) {
    // The precision bounds the print because a string_view need not end in a null.
    log::Writef("audio: clip \"%.*s\": %s%s%s", int(path.size()), path.data(), ToString(f.error),
                f.why.empty() ? "" : ": ", f.why.c_str());
}
}  // namespace

AudioClip ClipStore::Find(std::string_view path) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].path == path) return {std::int32_t(i), entries_[i].length};
    return {};
}

ClipFile ClipStore::Read(std::string_view path) {
    ClipFile f;
    auto located = LocateClip(path);
    if (!located) {
        f.error = ClipError::NotFound;
    } else if (f.file = *located; !resources::ReadWholeFile(f.file, f.bytes)) {
        f.error = ClipError::Unreadable;
    } else if (auto format = ParseWav(f.bytes, &f.why)) {
        f.format = *format;
    } else {
        f.error = ClipError::NotAClip;
    }
    if (f.error != ClipError::None) LogFailure(path, f);
    return f;
}

ClipFile ClipStore::ReadFormat(std::string_view path) {
    ClipFile f;
    auto located = LocateClip(path);
    std::size_t size = 0;
    bool needMore = false;
    if (!located) {
        f.error = ClipError::NotFound;
    } else if (f.file = *located; !ReadHead(f.file, f.bytes, size)) {
        f.error = ClipError::Unreadable;
    } else if (auto format = ParseWavHead(f.bytes, size, needMore, &f.why)) {
        f.format = *format;
    } else if (needMore) {
        // Read starts afresh and logs its own failure; this result keeps its bytes, unlike the one
        // below.
        return Read(path);  // a header longer than we read: the whole file, as a player reads it
    } else {
        f.error = ClipError::NotAClip;
    }
    f.bytes.clear();
    if (f.error != ClipError::None) LogFailure(path, f);
    return f;
}

// Duplicates are not checked: call Find first, which returns the earliest match.
AudioClip ClipStore::Add(std::string_view path, float length) {
    entries_.push_back({std::string(path), length});
    return {std::int32_t(entries_.size() - 1), length};
}

const std::string& ClipStore::PathOf(AudioClip clip) const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    if (clip.id < 0 || clip.id >= size()) return none;
    return entries_[std::size_t(clip.id)].path;
}

}  // namespace engine
