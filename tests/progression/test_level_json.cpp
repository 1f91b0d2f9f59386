// The JSON printer of the level scenes and records: a part stays on one line while it fits in
// 100 columns from where it starts, else its members go one a line. The boundary is where a
// printer that measures instead of rendering could go wrong by one.
#include <gtest/gtest.h>

#include <string>

#include "progression/levels/LevelMapJson.h"

namespace {

// An object {"k": "xxx…"} whose one-line form is exactly `width` characters long.
LevelJson ObjectOfWidth(std::size_t width) {
    const std::size_t fixed = std::string(R"({"k": ""})").size();
    return LevelJson::Object().Set("k", std::string(width - fixed, 'x'));
}

TEST(LevelJsonPrint, APartStaysOnOneLineExactlyWhileItFits) {
    const struct {
        const char* what;
        std::size_t width;
        bool nested;  // under a key of a wider object: starts 2 columns in
        bool oneLine;
    } cases[] = {
        {"100 columns at the margin", 100, false, true},
        {"101 columns at the margin", 101, false, false},
        {"98 columns two in", 98, true, true},
        {"99 columns two in", 99, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelJson part = ObjectOfWidth(c.width);
        const std::string flat = R"({"k": ")" + std::string(c.width - 9, 'x') + R"("})";
        if (!c.nested) {
            EXPECT_EQ(part.Print(), (c.oneLine ? flat : "{\n  \"k\": \"" + std::string(c.width - 9, 'x') + "\"\n}") + "\n");
            continue;
        }
        LevelJson outer = LevelJson::Array();
        outer.Add(part).Add(ObjectOfWidth(60));
        const std::string printed = outer.Print();
        EXPECT_EQ(printed.find("\n  " + flat + ",\n") != std::string::npos, c.oneLine) << printed;
    }
}

TEST(LevelJsonPrint, EscapesCountAsWhatTheyPrint) {
    // 3 quotes and a tab inside: each quote prints as 2 characters, the tab as 6.
    const std::string text = std::string(80, 'a') + "\"\"\"\t";
    const LevelJson part = LevelJson::Object().Set("k", text);
    const std::string flat = part.Print();
    const bool fits = flat.find('\n') == flat.size() - 1;
    EXPECT_EQ(fits, 9 + 80 + 3 * 2 + 6 <= 100) << flat;
}

}  // namespace
