// Start-up with stores that cannot be used: the game refuses to start (status 3) and says once
// which file and why, rather than playing on and losing every write. And what a start loads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;
    std::string errors;
};

// Runs the game headless on `profile`; as an unprivileged user when the tests run as root,
// because root writes through file permissions.
GameRun RunGame(const fs::path& profile) {
    const fs::path errors = profile.parent_path() / "stderr.txt";
    const std::string drop = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const std::string command = drop + NC_GAME_BINARY + std::string(" --headless --frames 1 --profile ") +
                                profile.string() + " > /dev/null 2> " + errors.string();
    const int status = std::system(command.c_str());
    GameRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors);
    std::ostringstream text;
    text << in.rdbuf();
    run.errors = text.str();
    return run;
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("nc_start_" + std::to_string(::getpid()));
        fs::create_directories(root_);
        fs::permissions(root_, fs::perms::all);
        profile_ = root_ / "profile";
    }
    void TearDown() override { fs::remove_all(root_); }
    // Every file of the profile writable by anyone but `readOnly`.
    void OpenUpExcept(const fs::path& readOnly) {
        fs::permissions(profile_, fs::perms::all);
        for (const auto& entry : fs::directory_iterator(profile_))
            fs::permissions(entry.path(), entry.path() == readOnly ? fs::perms::owner_read | fs::perms::others_read
                                                                   : fs::perms::all);
    }
    fs::path root_, profile_;
};

TEST_F(StartUp, AWriteProtectedStoreFileStopsItWithOneLine) {
    ASSERT_EQ(RunGame(profile_).status, 0) << "a fresh profile starts";
    OpenUpExcept(profile_ / "preferences.db");
    const GameRun run = RunGame(profile_);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(Count(run.errors, (profile_ / "preferences.db").string()), 1) << run.errors;
    EXPECT_EQ(Count(run.errors, "write-protected"), 1) << run.errors;
}

TEST_F(StartUp, AReadOnlyProfileFolderStopsItWithOneLine) {
    ASSERT_EQ(RunGame(profile_).status, 0);
    OpenUpExcept({});
    fs::permissions(profile_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                  fs::perms::others_exec);
    const GameRun run = RunGame(profile_);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(Count(run.errors, "nightchase: "), 1) << run.errors;
    EXPECT_NE(run.errors.find(profile_.string()), std::string::npos) << run.errors;
}

// SDL, the sound mixer and libcurl (with the dozens of libraries they pull in) are opened by
// the window, the sound device and the first request: a program that linked one would load
// it, and all it needs, in every headless run and balance worker.
TEST(StartUpLibraries, TheProgramLinksNoneOfTheWindowSoundOrHttpLibraries) {
    // The loader lists what it would map, as ldd does, without running the program.
    const std::string command = "LD_TRACE_LOADED_OBJECTS=1 " + std::string(NC_GAME_BINARY) + " 2>&1";
    std::FILE* out = ::popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string listed;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) listed += buffer;
    ::pclose(out);
    ASSERT_NE(listed.find("libc.so.6"), std::string::npos) << listed;
    for (const char* library : {"libSDL2-2.0.so", "libSDL2_mixer", "libcurl", "libasound", "libX11"})
        EXPECT_EQ(listed.find(library), std::string::npos) << library << " is linked:\n" << listed;
}

}  // namespace
