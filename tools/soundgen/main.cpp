// soundgen: writes every clip the game plays as a WAV file under the asset root.
//   soundgen [--out ASSET_ROOT] [--only-missing] [--list]
// The output is the same on every run; --only-missing leaves existing files alone.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Recipes.h"

namespace fs = std::filesystem;

namespace {
struct Options {
    fs::path out = NC_ASSET_DIR;
    bool onlyMissing = false;
    bool list = false;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        // With no value after it, --out fails this test and the later ones, so it ends in the
        // usage message.
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc) o.out = argv[++i];
        else if (!std::strcmp(argv[i], "--only-missing")) o.onlyMissing = true;
        else if (!std::strcmp(argv[i], "--list")) o.list = true;
        else return false;
    }
    return true;
}

fs::path FileFor(const fs::path& root, const char* resourcePath) {
    // The table's paths hold non-ASCII names. Going through char8_t makes the path read them as
    // UTF-8 instead of the platform's narrow encoding.
    fs::path file = root / fs::path(std::u8string(reinterpret_cast<const char8_t*>(resourcePath)));
    file += ".wav";
    return file;
}

bool Write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    // The error code is not inspected: if the folder cannot be made, the open below fails and the
    // stream tests false.
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}
}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: soundgen [--out ASSET_ROOT] [--only-missing] [--list]\n");
        return 2;
    }
    std::size_t total = 0;
    int written = 0;
    for (const soundgen::Recipe& r : soundgen::Recipes()) {
        const fs::path file = FileFor(o.out, r.path);
        // Listing comes before any rendering or file check, so it writes nothing and overrides
        // --only-missing.
        if (o.list) {
            std::printf("%s\n", r.path);
            continue;
        }
        // Checked before render is called, so a skipped clip costs no synthesis.
        if (o.onlyMissing && fs::exists(file)) continue;
        const auto bytes = soundgen::EncodeWav(r.render().ToPcm16(), soundgen::kSampleRate);
        // The first failure ends the run with status 1; clips already written stay on disk.
        if (!Write(file, bytes)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
            return 1;
        }
        // Length is worked back from the file size: 88244 bytes less the 44-byte header is 44100
        // two-byte samples, or 2.00 s.
        std::printf("%-28s %8zu bytes  %.2f s\n", r.path, bytes.size(), double(bytes.size() - 44) / 2 / soundgen::kSampleRate);
        total += bytes.size();
        ++written;
    }
    if (written > 0) std::printf("soundgen: %d clips, %zu bytes\n", written, total);
    return 0;
}
