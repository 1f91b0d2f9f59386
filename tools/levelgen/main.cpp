// levelgen: writes the level scenes from the level maps.
//   levelgen [--assets DIR] [--check]
// Reads DIR/levels/level1.txt, level2.txt, ... (numbered without gaps), writes
// DIR/scenes/levelN.json for each and DIR/scenes/scenes.json (scene 0 is the start-up scene).
// With --check nothing is written: the exit status is 1 when a scene is missing or differs
// from its map. A bad map stops with its error ("levels/level2.txt: line 4, column 9: ...").
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "progression/levels/LevelMapParser.h"
#include "progression/levels/LevelMapSceneBuilder.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path assets = NC_ASSET_DIR;
    bool check = false;
};

bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// Writes `text` unless the file already holds it; with `check` only reports a difference.
bool Update(const fs::path& path, const std::string& text, bool check, int& differing) {
    std::string old;
    if (ReadFile(path, old) && old == text) return true;
    ++differing;
    if (check) {
        std::fprintf(stderr, "levelgen: %s is not up to date with its map\n", path.string().c_str());
        return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        std::fprintf(stderr, "levelgen: cannot write %s\n", path.string().c_str());
        return false;
    }
    std::printf("levelgen: wrote %s\n", path.string().c_str());
    return true;
}

int Run(const Options& options) {
    int levels = 0;
    while (fs::exists(options.assets / "levels" / ("level" + std::to_string(levels + 1) + ".txt"))) ++levels;
    if (levels == 0) {
        std::fprintf(stderr, "levelgen: no levels/level1.txt under %s\n", options.assets.string().c_str());
        return 1;
    }
    int differing = 0;
    for (int n = 1; n <= levels; ++n) {
        const std::string name = "levels/level" + std::to_string(n) + ".txt";
        std::string text;
        if (!ReadFile(options.assets / name, text)) {
            std::fprintf(stderr, "levelgen: cannot read %s\n", name.c_str());
            return 1;
        }
        LevelMapParse parsed = ParseLevelMap(name, text);
        if (!parsed.ok()) {
            std::fprintf(stderr, "%s\n", parsed.error->ToString().c_str());
            return 1;
        }
        const fs::path scene = options.assets / "scenes" / ("level" + std::to_string(n) + ".json");
        if (!Update(scene, BuildLevelSceneJson(parsed.definition), options.check, differing)) return 1;
    }
    if (!Update(options.assets / "scenes" / "scenes.json", BuildSceneListJson(levels), options.check, differing))
        return 1;
    return options.check && differing > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            options.check = true;
        } else if (arg == "--assets" && i + 1 < argc) {
            options.assets = argv[++i];
        } else {
            std::fprintf(stderr, "usage: levelgen [--assets DIR] [--check]\n");
            return 2;
        }
    }
    return Run(options);
}
