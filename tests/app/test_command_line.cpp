// The command line: every option's value is checked, and a bad one is an error (the program
// then prints the usage and exits with status 2).
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/CommandLine.h"

// Checks the command line at two levels. The first tests hand argument lists straight to
// ParseCommandLine and look at either the options or the error text, where an empty error means
// the line was accepted. The usage text is searched for one sentence, and the last test starts the
// built program through a shell to see which exit status a line leads to.
TEST(CommandLine, GoodLinesSetTheirOptions) {
    EXPECT_TRUE(ParseCommandLine({"--headless"}).options.headless);
    ParseResult r = ParseCommandLine({"--level", "3", "--seed", "42", "--autoplay", "--frames", "10",
                                      "--profile", "/tmp/p", "--screenshot", "/tmp/s.png"});
    // Stops here on a refused line, since the option checks below would say nothing useful about
    // it.
    ASSERT_EQ(r.error, "");
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.level, 3);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.frames, 10);
    EXPECT_EQ(r.options.profile, "/tmp/p");
    EXPECT_EQ(r.options.screenshot, "/tmp/s.png");
    // No --edition was given in this line, so this pins the default; the next check shows the
    // option turning it off.
    EXPECT_TRUE(r.options.chineseEdition);
    EXPECT_FALSE(ParseCommandLine({"--edition", "international"}).options.chineseEdition);
    EXPECT_EQ(ParseCommandLine({"--sound-log", "/tmp/cues.txt"}).options.soundLog, "/tmp/cues.txt");
    r = ParseCommandLine({"--window", "1920x1080", "--scene-pixels", "0x0"});
    ASSERT_EQ(r.error, "");
    // Both sizes are optional values, so they must be present before the arrows below dereference
    // them.
    ASSERT_TRUE(r.options.windowSize && r.options.scenePixels);
    EXPECT_EQ(r.options.windowSize->width, 1920);
    EXPECT_EQ(r.options.windowSize->height, 1080);
    EXPECT_EQ(r.options.scenePixels->width, 0);  // no cap
}

TEST(CommandLine, BadLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        // The whole message, compared exactly: rewording an error in the parser means changing it
        // here too.
        const char* error;
    };
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--frames"}, "--frames needs a value N"},
        {{"--frames", "ten"}, "bad value 'ten' for --frames"},
        {{"--frames", "-1"}, "bad value '-1' for --frames"},
        {{"--frames", "0"}, "bad value '0' for --frames"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window: it cannot go with --headless"},
        {{"--level", "0"}, "bad value '0' for --level"},
        {{"--seed", "12x"}, "bad value '12x' for --seed"},
        {{"--profile", ""}, "bad value '' for --profile"},
        {{"--edition", "klingon"}, "bad value 'klingon' for --edition"},
        {{"--sound-log", ""}, "bad value '' for --sound-log"},
        // A window needs a pixel; sizes are W x H with nothing around them.
        {{"--window", "0x720"}, "bad value '0x720' for --window"},
        {{"--window", "1280"}, "bad value '1280' for --window"},
        {{"--window", "1280x720x3"}, "bad value '1280x720x3' for --window"},
        {{"--scene-pixels", "-1x720"}, "bad value '-1x720' for --scene-pixels"},
        {{"--scene-pixels", "x"}, "bad value 'x' for --scene-pixels"},
        {{"--timeline", ""}, "bad value '' for --timeline"},
        // A window host plays one room; a replay of an online match would lack the remote input.
        {{"--host", "--rooms", "2"}, "--rooms and --serve go with --headless: a window host plays one room"},
        {{"--host", "--serve"}, "--rooms and --serve go with --headless: a window host plays one room"},
        {{"--host", "--record", "r.ncreplay"}, "an online match cannot go with --balance, --input, --screenshot or --record"},
    };
    // ParseCommandLine returns the error instead of exiting, so one loop can go through every bad
    // line.
    for (const Case& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
}

TEST(CommandLine, HelpSaysWhatLevelsPastTheLastScenePlay) {
    EXPECT_NE(Usage().find("levels past the last scene replay the scenes from level 4 on"), std::string::npos);
}

TEST(CommandLine, ProgramExitStatus) {
    auto run = [](const std::string& args) {
        // The output is discarded because only the status counts here. std::system returns a wait
        // status, not the exit code, so it has to be unpacked; a run that did not exit normally
        // becomes -1, which matches no expectation below.
        int status = std::system((std::string(NC_GAME_BINARY) + " " + args + " > /dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("--help"), 0);
    EXPECT_EQ(run("--headless --level 2 --frames 0"), 2);
    EXPECT_EQ(run("--frames x"), 2);
    EXPECT_EQ(run("--headless --frames 5"), 0);
    EXPECT_EQ(run("--headless --level 1 --seed 3 --autoplay"), 0);  // the tutorial level is won
    // The same run without the log ends with 0 above, so the 3 comes from the log file that cannot
    // be created.
    EXPECT_EQ(run("--headless --frames 5 --sound-log /nonexistent-folder/cues.txt"), 3);
}
