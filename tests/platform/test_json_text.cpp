// Our JSON reader makes exactly what nlohmann's parser makes (the same kinds of numbers, the
// same strings, the same winner of two equal keys) and fails where it fails, with its message.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/data/JsonText.h"
#include "platform/data/Resources.h"

namespace {

using Json = nlohmann::json;

// Same kind and value all the way down: 1, 1u and 1.0 differ, and floating values must
// agree to the bit.
::testing::AssertionResult Same(const Json& a, const Json& b, const std::string& at = "$") {
    // The kind is compared first because the library's own == calls 1 and 1.0 equal.
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << at << ": " << a.type_name() << " " << a.dump() << " against "
                                             << b.type_name() << " " << b.dump();
    if (a.is_number_float()) {
        const double x = a.get<double>(), y = b.get<double>();
        // Comparing bytes tells -0.0 from 0.0, which == would take as the same.
        if (std::memcmp(&x, &y, sizeof x) != 0) return ::testing::AssertionFailure() << at << ": " << a << " against " << b;
        return ::testing::AssertionSuccess();
    }
    if (a.is_object()) {
        // Equal sizes are needed before the walk below, which tests only ia against its end.
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": " << a.size() << " keys against " << b.size();
        // The library keeps object keys sorted, so walking both in step pairs equal keys whatever
        // their order in the text.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key()) return ::testing::AssertionFailure() << at << ": key " << ia.key() << " against " << ib.key();
            // The path grows on the way down, so a difference deep inside reads like $.a[1].b.
            if (auto r = Same(ia.value(), ib.value(), at + "." + ia.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": " << a.size() << " items against " << b.size();
        for (std::size_t i = 0; i < a.size(); ++i)
            if (auto r = Same(a[i], b[i], at + "[" + std::to_string(i) + "]"); !r) return r;
        return ::testing::AssertionSuccess();
    }
    // Strings, booleans, null and whole numbers of the same kind get here, and for them == is
    // exact.
    if (a != b) return ::testing::AssertionFailure() << at << ": " << a << " against " << b;
    return ::testing::AssertionSuccess();
}

std::string Read(const std::filesystem::path& file) {
    // Binary mode hands both parsers the bytes as stored, with no line ends translated.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(JsonText, EveryDataFileReadsAsTheLibraryReadsIt) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::resources::Root())) {
        if (entry.path().extension() != ".json") continue;
        const std::string text = Read(entry.path());
        // Comments are allowed only for files directly inside a folder named animators; in another
        // folder a comment makes the library throw and the test fail.
        const bool comments = entry.path().parent_path().filename() == "animators";
        EXPECT_TRUE(Same(engine::data::ParseJson(text, comments), Json::parse(text, nullptr, true, comments)))
            << entry.path();
        ++files;
    }
    // Without this a wrong or nearly empty root would pass, as the loop would have little to
    // compare.
    EXPECT_GT(files, 100);
}

// Same checks the kind too, so 7 must come back unsigned, -7 signed, and 18446744073709551616, one
// past the unsigned range, as a floating value.
TEST(JsonText, TrickyTextsReadAsTheLibraryReadsThem) {
    const char* texts[] = {
        "0", "-0", "7", "-7", "0.5", "-0.0", "1e3", "1E+3", "2.5e-3", "1.7976931348623157e308", "5e-324",
        "1e-400",                                        // underflows to zero
        "18446744073709551615", "18446744073709551616",  // the largest unsigned, then one past it
        "-9223372036854775808", "-9223372036854775809", "123456789012345678901234567890",
        "true", "false", "null", " \t\r\n[ ] ", "{}", "[[],{}]",
        R"({"b": 1, "a": 2, "b": 3})",  // the last of two equal keys
        R"("\" \\ \/ \b \f \n \r \t")", R"("\u0041\u00e9\u4e2d\ud83d\ude00")", R"("\u0000 inside")",
        "\"开关 and ☃ and 😀\"", R"({"a": [1, {"b": [true, null, "c"]}], "": -1.25})",
    };
    for (const char* text : texts) EXPECT_TRUE(Same(engine::data::ParseJson(text), Json::parse(text))) << text;
}

TEST(JsonText, CommentsAreSkippedWhereAllowed) {
    // In the last text the lone \r ends the comment, so it reads as [1, 2].
    const char* texts[] = {
        "// a note\n{\"a\": 1}", "{\"a\": /* inline */ 1} // trailing", "/**/[1,/* two */2]\r\n//", "[1 // x\r, 2]",
    };
    for (const char* text : texts)
        EXPECT_TRUE(Same(engine::data::ParseJson(text, true), Json::parse(text, nullptr, true, true))) << text;
}

TEST(JsonText, BadTextFailsWithTheLibrarysMessage) {
    const char* texts[] = {
        "", "   ", "{", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{a: 1}", "01", "1.", ".5", "+1", "-", "1e", "1e400",
        "-1e400", "tru", "nul", "[1] 2", "\"open", "\"tab\there\"", "\"\\x\"", "\"\\u12\"", "\"\\ud800\"",
        "\"\\udc00\"", "\"\\ud800\\u0041\"", "\"\xc3\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"", "\"\xf5\x80\x80\x80\"",
        "\"\x80\"", "\xEF\xBB\xBF[1]x", "// not here\n1", "/* open", "[1 /* open ]",
    };
    for (const char* text : texts) {
        std::string ours, theirs;
        // Json::exception is the base of the library's syntax and range errors, so 1e400, well
        // formed but too large for a double, is caught like a broken text.
        try {
            const Json j = engine::data::ParseJson(text);
        } catch (const Json::exception& e) {
            ours = e.what();
        }
        try {
            const Json j = Json::parse(text);
        } catch (const Json::exception& e) {
            theirs = e.what();
        }
        // If the library accepted a text, both messages would be empty and the comparison below
        // would pass for nothing.
        EXPECT_FALSE(theirs.empty()) << text;
        EXPECT_EQ(ours, theirs) << text;
        EXPECT_TRUE(engine::data::ParseJsonOrDiscard(text).is_discarded()) << text;
    }
}

TEST(JsonText, AByteOrderMarkAndDeepNestingAreLeftToTheLibrary) {
    EXPECT_TRUE(Same(engine::data::ParseJson("\xEF\xBB\xBF{\"a\": 1}"), Json::parse("\xEF\xBB\xBF{\"a\": 1}")));
    // Same calls itself once per level, so the depth also costs this test 5000 nested calls.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    EXPECT_TRUE(Same(engine::data::ParseJson(deep), Json::parse(deep)));
}

}  // namespace
