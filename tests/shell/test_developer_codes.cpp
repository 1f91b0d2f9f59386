// The hidden developer mode: clipboard codes read every 0.2 s, their actions, the marker file
// that opens the developer panel, and the settings file that holds the secrets.
#include <array>
#include <string>
#include <vector>

#include "foundation/events/GameEvents.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "shell/AssetRoot.h"
#include "shell/ShellFixture.h"
#include "ui/settings/CheckPassword.h"
#include "ui/settings/ClipboardCode.h"
#include "ui/settings/DebugCodes.h"
#include "ui/settings/DebugOverlay.h"
#include "app/Registration.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "progression/levels/LevelSetting.h"
#include "ui/settings/EnvirmentDebug.h"

namespace {

// Seven codes of 25 letters and digits, for the tests only.
const std::array<std::string, 7> kCodes = {
    "AAAAAAAAAAAAAAAAAAAAAAAA1", "BBBBBBBBBBBBBBBBBBBBBBBB2", "CCCCCCCCCCCCCCCCCCCCCCCC3",
    "DDDDDDDDDDDDDDDDDDDDDDDD4", "EEEEEEEEEEEEEEEEEEEEEEEE5", "FFFFFFFFFFFFFFFFFFFFFFFF6",
    "GGGGGGGGGGGGGGGGGGGGGGGG7"};
// Three digits, as DebugCodes asks of a marker. The marker test below repeats them with white
// space and extra digits.
constexpr const char* kMarker = "314";

// A global because CountAbTest is registered by its address and so can carry no state. The test
// sets it to 0 before it listens.
int abTests = 0;
void CountAbTest() { ++abTests; }

// Builds the settings file as JSON from kCodes and kMarker. The first code gets no comma before it
// because index 0 counts as false. Nothing is escaped, so the codes must stay plain letters and
// digits.
std::string DebugFile() {
    std::string text = R"({"codes": [)";
    for (std::size_t i = 0; i < kCodes.size(); ++i) text += (i ? ", \"" : "\"") + kCodes[i] + "\"";
    return text + R"(], "marker": ")" + kMarker + R"("})";
}

// Gives each test a temporary asset root with known codes, so the game's own settings play no part
// in these tests.
class DeveloperCodesTest : public ShellTest {
protected:
    // The file has to be written before Reload, so that codes read from here on come from it.
    DeveloperCodesTest() {
        assets.Write("Settings/debug.json", DebugFile());
        DebugCodes::Reload();
    }
    // The log sink and the log switch are global and would leak into the next test. One test's
    // sink also refers to a local vector, so it must not stay installed after that test.
    ~DeveloperCodesTest() override {
        DebugCodes::Reload();
        engine::log::SetSink(nullptr);
        engine::log::SetEnabled(true);
    }

    // Adds the checker and steps the world, so its start is over before the test goes on. Anything
    // the start itself has to see must therefore be in place before this call.
    CheckPassword* Create() {
        auto* check = world.CreateObject("CheckPassword")->AddComponent<CheckPassword>();
        Step();
        return check;
    }
    // Puts a text on the clipboard and lets the next check see it.
    void Paste(const std::string& text) {
        engine::Input::SetClipboardText(text);
        // 0.25 s is longer than the 0.2 s interval, so a check falls into it wherever the interval
        // stood when the text was set.
        StepSeconds(0.25f);
    }

    // Members are built before the constructor's body runs, so the root exists by the time the
    // settings file is written.
    TemporaryAssetRoot assets{"codes"};
};

}  // namespace

// The result carries the code's number counted from 1 and the digit as a number, so kCodes[1]
// followed by "7" gives code 2 with argument 7.
TEST(ClipboardCode, OnlyACodeAndOneDigitAfterTheWhiteSpaceIsGoneMatches) {
    const std::string code = kCodes[1];
    struct Case {
        std::string text;
        std::optional<int> code, argument;
    };
    // White space goes even from inside a code, as the second case splits it after 5 characters.
    // After that exactly 26 characters may remain: two digits, no digit or a code short of its
    // first letter all fail. The megabyte of blanks still matches, so length can be judged only
    // after stripping. The text starting with a zero byte is given its length, since the literal
    // would otherwise end there.
    const Case cases[] = {
        {code + "7", 2, 7},
        {" " + code.substr(0, 5) + " \t" + code.substr(5) + "\n0 ", 2, 0},
        {code + "x", std::nullopt, std::nullopt},
        {code + "77", std::nullopt, std::nullopt},
        {code, std::nullopt, std::nullopt},
        {code.substr(1) + "1", std::nullopt, std::nullopt},
        {"short1", std::nullopt, std::nullopt},
        {std::string(39, 'A') + "1", std::nullopt, std::nullopt},
        {std::string(1 << 20, ' ') + code + "3", 2, 3},
        {std::string(1 << 20, 'z'), std::nullopt, std::nullopt},
        {std::string("\0\xff\xfe", 3) + code + "1", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<ClipboardCode> found = ParseClipboardCode(c.text, kCodes);
        // Stops here on a mismatch, because the lines below read the expected values and those may
        // be empty. The message is cut to 60 characters to keep the megabyte texts out of the
        // output.
        ASSERT_EQ(found.has_value(), c.code.has_value()) << c.text.substr(0, 60);
        if (!found) continue;
        EXPECT_EQ(found->code, *c.code);
        EXPECT_EQ(found->argument, *c.argument);
    }
    const std::array<std::string, 7> noCodes{};
    EXPECT_FALSE(ParseClipboardCode("1234567891", noCodes));  // an empty code never matches
}

TEST_F(DeveloperCodesTest, EachCodeDoesItsJobAndClearsTheClipboard) {
    struct Case {
        const char* name;
        int code;
        char argument;
        int moneyBefore, moneyAfter, gemsBefore, gemsAfter;
        int levelBefore, levelAfter;
    };
    // Code 1 moves both balances by 50000, up with argument 1 and down with 0, and keeps them
    // within 0 and 99999: 100 becomes 50100, 60000 stops at 99999, 30000 stops at 0 and 70000
    // becomes 20000. Code 2 adds its digit to the level, so 3 with '4' gives 7.
    const Case cases[] = {
        {"currency up", 1, '1', 100, 50100, 7, 50007, 1, 1},
        {"currency up to the cap", 1, '9', 60000, 99999, 99990, 99999, 1, 1},
        {"currency down with N = 0", 1, '0', 30000, 0, 70000, 20000, 1, 1},
        {"level up by N", 2, '4', 0, 0, 0, 0, 3, 7},
        {"level up by 0", 2, '0', 0, 0, 0, 0, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes before the starting values are set, so it cannot undo them.
        ResetStatics();
        GameSetting::Money().SetValue(c.moneyBefore);
        GameSetting::Coin().SetValue(c.gemsBefore);
        LevelSetting::SetValue(c.levelBefore);
        CheckPassword* check = Create();
        // The case counts codes from 1 and the array from 0.
        Paste(kCodes[c.code - 1] + c.argument);
        EXPECT_EQ(GameSetting::Money().Value(), c.moneyAfter);
        EXPECT_EQ(GameSetting::Coin().Value(), c.gemsAfter);
        EXPECT_EQ(LevelSetting::Value(), c.levelAfter);
        // A code left on the clipboard would be carried out again at the next check.
        EXPECT_EQ(engine::Input::clipboardText(), "");
        // The checker has to go before the next case, or two of them would read the same
        // clipboard.
        world.Destroy(&check->gameObject());
        Step();
    }
}

TEST_F(DeveloperCodesTest, TheOtherCodes) {
    CheckPassword* check = Create();
    engine::GameObject* overlay = world.CreateObject("DebugOverlay");
    // Set after the checker's first step, so its start ran without an overlay. The next test sets
    // it earlier to cover the start.
    check->debugObj = overlay;
    abTests = 0;
    EventCenter::AddListener(GameEvents::FuckingABTest, &CountAbTest);
    Paste(kCodes[2] + "5");
    EXPECT_EQ(abTests, 1);

    Paste(kCodes[3] + "1");
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(engine::log::Enabled());
    Paste(kCodes[3] + "0");
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FALSE(engine::log::Enabled());

    // Code 5 is a switch: the same argument twice turns the plain background on and then off
    // again.
    Paste(kCodes[4] + "1");
    EXPECT_TRUE(DebugSettings::IsClearBG.Value());
    Paste(kCodes[4] + "1");
    EXPECT_FALSE(DebugSettings::IsClearBG.Value());

    // Argument 0 turns the flag on and 3 turns it off, the reverse of what code 4 does with 0.
    Paste(kCodes[6] + "0");
    EXPECT_TRUE(SDKInit::IsDebug);
    Paste(kCodes[6] + "3");
    EXPECT_FALSE(SDKInit::IsDebug);

    // Code 6 wipes the preferences and asks the application to quit, so it comes last.
    engine::Preferences().SetInt("Money", 5);
    Paste(kCodes[5] + "1");
    EXPECT_FALSE(engine::Preferences().HasKey("Money"));
    EXPECT_TRUE(engine::application::QuitRequested());
}

// The game's own overlay, as the shell wires it: hidden at start, shown by code 4 with the
// figures a developer reads, hidden again by code 4 with 0.
TEST_F(DeveloperCodesTest, CodeFourShowsTheDebugOverlayWithItsFigures) {
    RegisterAllComponents();
    // Assets are read from the temporary root here, so the overlay's template has to be copied
    // into it before Instantiate.
    assets.CopyFromGame(std::string(DebugOverlay::kTemplate) + ".json");
    LevelSetting::SetValue(4);
    engine::GameObject* overlay =
        world.Instantiate(DebugOverlay::kTemplate, nullptr, engine::Vector3::Zero(), engine::Quaternion::Identity());
    ASSERT_NE(overlay, nullptr);
    // Built by hand because Create would step the world before debugObj is set, and the start has
    // to find the overlay in order to hide it.
    auto* check = world.CreateObject("CheckPassword")->AddComponent<CheckPassword>();
    check->debugObj = overlay;
    Step();
    EXPECT_FALSE(overlay->activeSelf()) << "hidden until the code shows it";

    Paste(kCodes[3] + "1");
    ASSERT_TRUE(overlay->activeSelf());
    StepSeconds(0.3f);
    auto* readout = overlay->transform().Find("Box/Readout")->gameObject().GetComponent<engine::ui::Text>();
    ASSERT_NE(readout, nullptr);
    const std::string& text = readout->text;
    // The first two figures follow from the test's fixed frame of 1/60 s, which is 16.7 ms.
    for (const char* figure : {"60 fps", "16.7 ms", "level 4", "seed 1", "characters 0", "time scale 1.00"})
        EXPECT_NE(text.find(figure), std::string::npos) << figure << " in: " << text;
    LevelSetting::SetValue(5);
    StepSeconds(0.3f);
    EXPECT_NE(readout->text.find("level 5"), std::string::npos) << "refreshed while shown: " << readout->text;

    Paste(kCodes[3] + "0");
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(DeveloperCodesTest, TheClipboardIsReadEveryFifthOfASecondAndNeverLogged) {
    std::vector<std::string> lines;
    // Installed before the checker exists, so lines logged during its start are caught as well.
    engine::log::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    CheckPassword* check = Create();
    engine::log::SetEnabled(true);  // the mode switches the log off when it starts
    (void)check;
    GameSetting::Money().SetValue(0);
    engine::Input::SetClipboardText(kCodes[0] + "1");
    Step(6);  // 0.1 s: not yet
    EXPECT_EQ(GameSetting::Money().Value(), 0);
    // Together with the 6 frames above this makes 13 frames, about 0.217 s, just past the 0.2 s
    // interval.
    Step(7);
    EXPECT_EQ(GameSetting::Money().Value(), 50000);
    Paste(kCodes[6] + "0");
    for (const std::string& line : lines)
        for (const std::string& code : kCodes) EXPECT_EQ(line.find(code), std::string::npos) << line;
    // The message says that the ad feature is now off. Finding it shows that the sink did receive
    // lines, so the search for codes above was not made on an empty log.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "已关闭广告功能"), lines.end());
}

TEST_F(DeveloperCodesTest, TheMarkerFileOpensTheDeveloperPanelOnlyWithTheMarkerNumber) {
    // White space around the number is dropped but not inside it, unlike in a clipboard code: "
    // 314\n" opens the panel and "3 14" does not. "3140" shows that a matching beginning is not
    // enough. An empty file and no file at all are separate cases.
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {std::string(kMarker), true},   {std::string(" 314\n"), true},  {std::string("3140"), false},
        {std::string("315"), false},    {std::string(""), false},       {std::nullopt, false},
        {std::string("3 14"), false},
    };
    for (const auto& [text, opens] : cases) {
        ResetStatics();
        // The file must be there before Create, whose step runs the checker's start.
        if (text) assets.Write("tmp.txt", *text);
        CheckPassword* check = Create();
        EXPECT_EQ(DebugSettings::OpenDebug.Value(), opens) << text.value_or("(no file)");
        world.Destroy(&check->gameObject());
        Step();
        // Removed so that the case without a file does not find the one from the case before.
        // Removing a file that does not exist just returns false.
        std::filesystem::remove(engine::resources::Root() / "tmp.txt");
    }
}

TEST_F(DeveloperCodesTest, APlainBackgroundHidesTheSceneryAndBlacksTheCamera) {
    auto* camera = world.CreateObject("Camera")->AddComponent<engine::Camera>();
    const engine::Color sky{0.2f, 0.3f, 0.5f, 1};
    camera->backgroundColor = sky;
    Create();
    engine::GameObject* scenery = world.CreateObject("Walls");
    scenery->AddComponent<EnvirmentDebug>();
    engine::GameObject* wall = world.CreateObject("Wall1");
    wall->transform().SetParent(&scenery->transform());
    auto* wallDrawing = wall->AddComponent<engine::MeshRenderer>();
    auto* wallBody = wall->AddComponent<engine::BoxCollider>();
    auto* characterDrawing = world.CreateObject("Character")->AddComponent<engine::MeshRenderer>();
    // Set before the scenery's first step, so the component has to take over the present value and
    // not wait for a change.
    DebugSettings::IsClearBG.SetValue(true);
    Step();
    EXPECT_FALSE(wallDrawing->enabled());  // the current value counts at once
    EXPECT_TRUE(wallBody->enabled() && wall->activeInHierarchy()) << "the wall still blocks";
    EXPECT_TRUE(characterDrawing->enabled());
    EXPECT_EQ(camera->backgroundColor, engine::Color::Black());
    // No step follows, so both the drawing and the camera must react to the change itself. The
    // camera has to get back the colour it had before, not a default.
    DebugSettings::IsClearBG.SetValue(false);
    EXPECT_TRUE(wallDrawing->enabled());
    EXPECT_EQ(camera->backgroundColor, sky);
}

TEST(DebugCodesFile, ErrorsNameTheFieldAndNeverTheSecret) {
    struct Case {
        std::string text;
        const char* error;
    };
    // The array is left open on purpose: a case closes it after six codes or adds a seventh entry
    // first.
    const std::string six = R"(["AAAAAAAAAAAAAAAAAAAAAAAA1","AAAAAAAAAAAAAAAAAAAAAAAA1","AAAAAAAAAAAAAAAAAAAAAAAA1",
        "AAAAAAAAAAAAAAAAAAAAAAAA1","AAAAAAAAAAAAAAAAAAAAAAAA1","AAAAAAAAAAAAAAAAAAAAAAAA1")";
    // A null error means that the wording is left open and only the failure counts. Indices in the
    // messages count from 0, so codes[6] is the seventh entry. The entry used with the marker "12"
    // is a valid code of 25 characters, which leaves the marker as the one fault.
    const Case cases[] = {
        {"not json", nullptr},
        {R"({"marker": "123"})", "Settings/debug: codes is missing"},
        {R"({"codes": )" + six + R"(], "marker": "123"})", "Settings/debug: codes must hold 7 codes"},
        {R"({"codes": )" + six + R"(, "SECRET-WITH-A-DASH-12345"], "marker": "123"})",
         "Settings/debug: codes[6] must be 25 letters and digits"},
        {R"({"codes": )" + six + R"(, "SECRETSECRETSECRETSECRET1"], "marker": "12"})",
         "Settings/debug: marker must be three digits"},
        {R"({"codes": )" + six + R"(, 5], "marker": "123"})", "Settings/debug: codes[6] must be a string"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DebugCodes::Parse("Settings/debug", c.text, error));
        if (c.error) {
            EXPECT_EQ(error, c.error);
        }
        EXPECT_EQ(error.find("SECRET"), std::string::npos);
    }
}

TEST(DebugCodesFile, TheGamesOwnFileIsValid) {
    // Without a fixture there is no temporary root. The reload makes sure that codes from an
    // earlier test are not the ones checked.
    DebugCodes::Reload();
    const DebugCodes& codes = DebugCodes::Loaded();
    for (const std::string& code : codes.codes) EXPECT_EQ(code.size(), DebugCodes::kCodeLength);
    EXPECT_EQ(codes.marker.size(), DebugCodes::kMarkerLength);
}
