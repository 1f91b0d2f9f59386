// The services' settings file: the shipped one is sound, and each broken field is named.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/Resources.h"
#include "services/ServiceSettings.h"

namespace {

// Parses a fresh copy of the shipped settings on each call, so a test can break its own copy
// without touching another's. When the text cannot be loaded, the expectation fails the calling
// test and an empty object is parsed in its place.
nlohmann::json Shipped() {
    const auto text = engine::resources::LoadText(kServiceSettingsPath);
    EXPECT_TRUE(text.has_value());
    return nlohmann::json::parse(text.value_or("{}"));
}

TEST(ServiceSettings, TheShippedFileIsSound) {
    const ServiceSettingsRead read = LoadServiceSettings();
    // Ends the test when the file is refused, because the checks below read through settings,
    // which holds nothing then.
    ASSERT_TRUE(read.settings) << read.error;
    EXPECT_EQ(read.settings->purchases.packs.size(), 5u);
    EXPECT_EQ(read.settings->experiments.Choose_Camp, 1.0f);
    EXPECT_EQ(read.settings->experiments.Match_Feature, 0.0f);
    EXPECT_EQ(read.settings->experiments.KillerEffectAB, 0.0f);
    EXPECT_EQ(read.settings->experiments.GroupStr, "not init");
    EXPECT_EQ(read.settings->ads.channel, "ANDROID");
    EXPECT_EQ(read.settings->ads.backend, engine::AdBackend::Off) << "the desktop ships without ads";
}

// One way to spoil sound settings: breakIt edits the parsed JSON, field is the full path the error
// must name, and what is a piece of its explanation. The name becomes the end of the test's name,
// so it must be unique and hold nothing but letters and digits.
struct BrokenCase {
    const char* name;
    std::function<void(nlohmann::json&)> breakIt;
    const char* field;
    const char* what;
};

class BrokenSettingsTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSettingsTest, NamesTheFileAndTheField) {
    nlohmann::json j = Shipped();
    GetParam().breakIt(j);
    const ServiceSettingsRead read = ParseServiceSettings("ServiceSettings.json", j.dump());
    ASSERT_FALSE(read.settings);
    // The colon and space after the field make the whole path match: an error about
    // purchases.products[0].pack would not pass for FourPacks, which expects "purchases.products:
    // ".
    EXPECT_NE(read.error.find(std::string("ServiceSettings.json: ") + GetParam().field + ": "), std::string::npos) << read.error;
    EXPECT_NE(read.error.find(GetParam().what), std::string::npos) << read.error;
}

// Each row breaks one thing. ShortUnitId has 11 digits in its last group instead of 12,
// AppKeyLength has 23 digits instead of 24, and NotHex keeps the lengths but starts with z. A
// fault in one pack is reported at its place in the list: once the first two are swapped, entry 0
// is the one that is not gems0.
INSTANTIATE_TEST_SUITE_P(
    Fields, BrokenSettingsTest,
    ::testing::Values(
        BrokenCase{"ShortUnitId", [](auto& j) { j["ads"]["bannerUnitId"] = "9a1e4c7b-0d2f-4b8a-8c3e-6f1a2b3c4d5"; },
                   "ads.bannerUnitId", "8-4-4-4-12"},
        BrokenCase{"NotHex", [](auto& j) { j["ads"]["applicationId"] = "zf0c2a8e-3b1d-4c6f-9a7e-2d4b8c1e6f30"; },
                   "ads.applicationId", "hexadecimal"},
        BrokenCase{"MissingSplash", [](auto& j) { j["ads"].erase("splashUnitId"); }, "ads.splashUnitId", "is missing"},
        BrokenCase{"AppKeyLength", [](auto& j) { j["analytics"]["appKey"] = "5f36e3dfd589074832e8a4d"; },
                   "analytics.appKey", "24 hexadecimal digits"},
        BrokenCase{"PacksOutOfOrder", [](auto& j) { std::swap(j["purchases"]["products"][0], j["purchases"]["products"][1]); },
                   "purchases.products[0].pack", "expected \"gems0\""},
        BrokenCase{"TwoPacksOneValue", [](auto& j) { j["purchases"]["products"][2]["gems"] = 60; },
                   "purchases.products[2].gems", "another pack already gives 60"},
        BrokenCase{"FractionOfAGem", [](auto& j) { j["purchases"]["products"][1]["gems"] = 2.5; },
                   "purchases.products[1].gems", "whole number"},
        BrokenCase{"FourPacks", [](auto& j) { j["purchases"]["products"].erase(4); }, "purchases.products",
                   "a list of 5 gem packs"},
        BrokenCase{"SwitchIsText", [](auto& j) { j["experiments"]["Match_Feature"] = "on"; },
                   "experiments.Match_Feature", "expected a number"},
        BrokenCase{"FlagIsNumber", [](auto& j) { j["ads"]["failLoads"] = 1; }, "ads.failLoads", "true or false"},
        BrokenCase{"UnknownAdBackend", [](auto& j) { j["ads"]["backend"] = "network"; }, "ads.backend",
                   "expected \"off\" or \"local\""},
        BrokenCase{"SkipAfterTheBonusEnds", [](auto& j) { j["ads"]["bonusSkipSeconds"] = 20; }, "ads.bonusSkipSeconds",
                   "after the bonus screen's end"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ServiceSettings, TextThatIsNotJsonNamesTheFile) {
    const ServiceSettingsRead read = ParseServiceSettings("ServiceSettings.json", "{\"ads\": ");
    ASSERT_FALSE(read.settings);
    // Searching backwards from position 0 can match only at the very start, so the message must
    // open with the file's name.
    EXPECT_EQ(read.error.rfind("ServiceSettings.json: ", 0), 0u) << read.error;
}

// Upper and lower case digits are both accepted. The second text has the right length of 36 but
// misplaced hyphens; the third has 13 digits in its last group.
TEST(ServiceSettings, IdForms) {
    EXPECT_TRUE(IsHexId8_4_4_4_12("5F0C2A8E-3b1d-4c6f-9a7e-2d4b8c1e6f30"));
    EXPECT_FALSE(IsHexId8_4_4_4_12("5f0c2a8e3b1d-4c6f-9a7e-2d4b8c1e6f30-"));
    EXPECT_FALSE(IsHexId8_4_4_4_12("5f0c2a8e-3b1d-4c6f-9a7e-2d4b8c1e6f301"));
    EXPECT_FALSE(IsHexId8_4_4_4_12(""));
}

}  // namespace
