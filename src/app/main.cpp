// nightchase: parses the command line, sets up the engine and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/data/Resources.h"

// A parse error is handled before help and version, so a bad command line exits with 2 even if it
// also asks for help. Help wins over version, and neither reaches RunGame.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "nightchase: %s\n\n%s", parsed.error.c_str(), Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("nightchase %s\nassets: %s\n", NC_VERSION, engine::resources::Root().c_str());
        return 0;
    }
    return RunGame(parsed.options);
}
