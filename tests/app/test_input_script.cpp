// The --input script: what a line may say, and what a bad line reports.
#include <gtest/gtest.h>

#include "app/InputScript.h"

namespace {

// Counts what the script asks of the game.
struct CountingTarget : IScriptTarget {
    // The file name passed to Screenshot is dropped, so the tests can tell how many shots were
    // asked for but not which ones.
    int shots = 0, quits = 0;
    void Screenshot(const std::string&) override { ++shots; }
    void Quit() override { ++quits; }
};

TEST(InputScript, ReadsEveryKindOfLine) {
    std::string error;
    // Eight lines give seven events, because the comment line makes none. The two key lines share
    // the time 3 and must stay in the order written.
    const auto script = InputScript::Parse("s.txt",
                                           "# a comment\n"
                                           "at 1.5 press 640 420   # trailing comment\n"
                                           "match 2 move 700 400\n"
                                           "result 0.5 release 1 2\n"
                                           "at 3 key Space\n"
                                           "at 3 key F11\n"
                                           "at 4 screenshot shot.png\n"
                                           "at 9 quit\n",
                                           error);
    ASSERT_TRUE(script) << error;
    const auto& e = script->events();
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0].clock, ScriptEvent::Clock::Engine);
    EXPECT_EQ(e[0].kind, ScriptEvent::Kind::Press);
    EXPECT_FLOAT_EQ(e[0].x, 640);
    EXPECT_EQ(e[0].line, 2);
    EXPECT_EQ(e[1].clock, ScriptEvent::Clock::Match);
    EXPECT_EQ(e[2].clock, ScriptEvent::Clock::Result);
    EXPECT_EQ(e[3].key, engine::Key::Space);
    EXPECT_EQ(e[4].key, engine::Key::F11);
    EXPECT_EQ(e[5].file, "shot.png");
    EXPECT_EQ(e[6].kind, ScriptEvent::Kind::Quit);
}

TEST(InputScript, ABadLineNamesTheFileLineAndReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"soon 1 press 1 2", "s.txt:1: a line starts with \"at\", \"match\" or \"result\", not \"soon\""},
        {"at -1 quit", "s.txt:1: expected a time in seconds (a finite number, 0 or more) and an action"},
        {"at x quit", "s.txt:1: expected a time in seconds (a finite number, 0 or more) and an action"},
        {"at nan quit", "s.txt:1: expected a time in seconds (a finite number, 0 or more) and an action"},
        {"at 1e9999 quit", "s.txt:1: expected a time in seconds (a finite number, 0 or more) and an action"},
        {"\nat 1 press 640", "s.txt:2: press takes a pixel position: x y (finite numbers)"},
        {"at 1 release inf 3", "s.txt:1: release takes a pixel position: x y (finite numbers)"},
        {"at 1 key Hyper", "s.txt:1: key takes one key name (A..Z, Num0..Num9, F1..F12, Escape, Return, Space, ...)"},
        {"at 1 key F13", "s.txt:1: key takes one key name (A..Z, Num0..Num9, F1..F12, Escape, Return, Space, ...)"},
        {"at 1 screenshot", "s.txt:1: screenshot takes one file name (without spaces)"},
        {"at 1 quit now", "s.txt:1: quit takes nothing more"},
        {"at 1 dance", "s.txt:1: unknown action \"dance\""},
    };
    // A refused script must give both an empty result and the exact message, prefixed with the
    // name passed to Parse and the line number.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse("s.txt", c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(InputScript, ALineWaitsForItsClockAndHoldsTheLinesAfterIt) {
    CountingTarget target;
    std::string error;
    auto script = InputScript::Parse("s.txt", "match 1 screenshot a.png\nat 6 screenshot b.png\nresult 0 quit\nat 100 quit\n", error);
    ASSERT_TRUE(script);
    // Feed takes the engine, match and result times in that order; an empty one means that clock
    // has not started. At engine time 5 the first line still waits for a match.
    script->Feed({5, std::nullopt, std::nullopt}, target);
    EXPECT_EQ(target.shots, 0) << "no match yet: the engine line behind it waits too";
    // Match time 1.0 releases the first line and engine time 6 the second, so one call takes both
    // shots. The result line then holds the rest.
    script->Feed({6, 1.0, std::nullopt}, target);
    EXPECT_EQ(target.shots, 2);
    EXPECT_EQ(target.quits, 0);
    // Result time 0.0 is enough for "result 0". Engine time 7 is far from the last line's 100, so
    // the one quit comes from the result line.
    script->Feed({7, 2.0, 0.0}, target);
    EXPECT_EQ(target.quits, 1);
}

TEST(InputScript, ALineWhoseClockNeverComesQuitsAtTheNextAtTime) {
    CountingTarget target;
    std::string error;
    auto script = InputScript::Parse("s.txt", "at 1 press 1 1\nmatch 5 screenshot a.png\nat 30 quit\n", error);
    ASSERT_TRUE(script);
    // The press at 1 is done and the match line blocks. The next at-line is due at 30, so at 29
    // nothing may quit yet.
    script->Feed({29, std::nullopt, std::nullopt}, target);
    EXPECT_EQ(target.quits, 0);
    // 30.5 is past that 30, so the script gives up on the match line although no match ever
    // started, and nothing is left to play.
    script->Feed({30.5, std::nullopt, std::nullopt}, target);
    EXPECT_EQ(target.quits, 1);
    EXPECT_TRUE(script->finished());
    // Without an at-line after it, a match line waits (earlier at-lines are no deadline).
    auto waits = InputScript::Parse("s.txt", "at 1 press 1 1\nmatch 5 quit\n", error);
    ASSERT_TRUE(waits);
    CountingTarget patient;
    // Engine time 100 is well past the only at-line, but that one stands before the match line, so
    // the quit stays pending.
    waits->Feed({100, std::nullopt, std::nullopt}, patient);
    EXPECT_EQ(patient.quits, 0);
}

}  // namespace
