// The player's country: the one lookup against a server of the test's own on loopback, the
// device-language fallback, and what stays stored.
#include <chrono>
#include <thread>

#include "match/camera/EnterScene.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/store/PreferenceStore.h"
#include "shell/AssetRoot.h"
#include "shell/ShellFixture.h"
#include "support/LoopbackServer.h"
#include "ui/matchmaking/CountryLookupSettings.h"
#include "ui/matchmaking/CountryTable.h"
#include "ui/matchmaking/UserCountryData.h"
#include "ui/matchmaking/UserName.h"

using engine::SystemLanguage;
using testing_support::LoopbackServer;

namespace {

// Builds the text of the lookup's settings file. The url goes between the quotes as it is, so it
// must hold no quote or backslash. The answer limit stays at 16384 bytes, which the 10 MB case
// relies on to be too long.
std::string CountrySettings(const std::string& url, int timeoutMs = 1500) {
    return R"({"endpoint": ")" + url + R"(", "timeoutMs": )" + std::to_string(timeoutMs) +
           R"(, "maxAnswerBytes": 16384})";
}

class CountryLookupTest : public ShellTest {
protected:
    // The base constructor has just reset the HTTP client, so the real one is installed after it.
    // A test that calls ResetStatics again loses this client and must install it anew if it wants
    // a request to go out.
    CountryLookupTest() { engine::SetHttp(std::make_unique<engine::CurlHttpClient>()); }

    UserCountryData* Create() { return world.CreateObject("UserCountryData")->AddComponent<UserCountryData>(); }

    // Plays frames (with a little real time between them, as a window would) until the
    // lookup is over; the number of frames played.
    int PlayUntilRead(UserCountryData& data) {
        int frames = 0;
        // A lookup that never ends stops the loop after 10 seconds instead of hanging the run.
        // Nothing fails here in that case, so the caller has to check countryRead or the resulting
        // value.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!data.countryRead() && std::chrono::steady_clock::now() < giveUp) {
            Step();
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return frames;
    }

    // Points the asset root at an empty folder for the length of one test, so a test writes
    // Settings/country.json before it creates the component. As a member of the derived class it
    // goes before the base's world does.
    TemporaryAssetRoot assets{"country"};
};

}  // namespace

// A listed code in the answer wins over the device language; any other outcome falls back to the
// language, and a language without a country in the table gives kNoCountry.
TEST_F(CountryLookupTest, AnswersAndFailuresFallBackToTheDeviceLanguage) {
    struct Case {
        const char* name;
        std::string body;  // what the server answers; empty: nothing listens
        SystemLanguage language;
        int expected;
    };
    // Spanish has no country in the table, so its rows show a failure with nothing to fall back
    // on, while German gives 14 and Japanese 10. The garbage row passes its length of 6
    // explicitly: three bytes that are not text, then "loc" without the equals sign.
    const Case cases[] = {
        {"loc=HK", "fl=12f\nh=example\nip=127.0.0.1\nloc=HK\ntls=TLSv1.3\n", SystemLanguage::Spanish, 12},
        {"loc=DE on a French device", "loc=DE\n", SystemLanguage::French, 14},
        {"an unlisted code", "loc=ZZ\n", SystemLanguage::German, 14},
        {"an unlisted code, Spanish device", "loc=ZZ\n", SystemLanguage::Spanish, kNoCountry},
        {"garbage", std::string("\x01\xff\xfeloc", 6), SystemLanguage::Japanese, 10},
        {"loc= cut short", "loc=H", SystemLanguage::Spanish, kNoCountry},
        {"a 10 MB answer", std::string(10 * 1024 * 1024, 'x'), SystemLanguage::German, 14},
        {"refused, German device", "", SystemLanguage::German, 14},
        {"refused, Spanish device", "", SystemLanguage::Spanish, kNoCountry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row stored, including the mark that the lookup was made, which
        // would otherwise keep this row from asking. It also clears the client and the language,
        // so both are set after it.
        ResetStatics();
        engine::SetHttp(std::make_unique<engine::CurlHttpClient>());
        engine::SetSystemLanguage(c.language);
        std::unique_ptr<LoopbackServer> server;
        if (!c.body.empty()) server = std::make_unique<LoopbackServer>(c.body);
        assets.Write("Settings/country.json", CountrySettings(server ? server->url() : LoopbackServer::RefusingUrl()));
        UserCountryData* data = Create();
        PlayUntilRead(*data);
        ASSERT_TRUE(data->countryRead());
        EXPECT_EQ(data->CountryIndex->Value(), c.expected);
        // The default of -1 tells a missing key from index 0, which is a real country. The mark
        // below must be 1 for failed lookups too: a failure also uses up the one lookup.
        EXPECT_EQ(engine::Preferences().GetInt("CountryIndex", -1), c.expected);
        EXPECT_EQ(engine::Preferences().GetInt("firstReadCountry", 0), 1);
        world.Destroy(&data->gameObject());
        Step();
    }
}

TEST_F(CountryLookupTest, OfflineTheDeviceLanguageDecides) {
    const std::pair<SystemLanguage, int> cases[] = {
        {SystemLanguage::German, 14}, {SystemLanguage::Spanish, kNoCountry},
        {SystemLanguage::ChineseTraditional, 12}, {SystemLanguage::Unknown, kNoCountry}};
    for (const auto& [language, expected] : cases) {
        ResetStatics();  // the offline client
        engine::SetSystemLanguage(language);
        assets.Write("Settings/country.json", CountrySettings("http://127.0.0.1:9/trace"));
        UserCountryData* data = Create();
        PlayUntilRead(*data);
        EXPECT_EQ(data->CountryIndex->Value(), expected);
        world.Destroy(&data->gameObject());
        Step();
    }
}

// The player's flag is never a blank box: before a country is known it is the device
// language's, and with no language of the table the edition's own country.
TEST_F(CountryLookupTest, ThePlayersFlagShowsACountryBeforeAnyIsKnown) {
    struct Case {
        int stored;
        SystemLanguage language;
        bool chinese;
        int shown;
    };
    // The rows go down the order of choice: a stored country beats the German device, then the
    // language decides, then the edition.
    const Case cases[] = {{6, SystemLanguage::German, true, 6},
                          {kNoCountry, SystemLanguage::German, true, 14},
                          {kNoCountry, SystemLanguage::Unknown, true, kChinaFlag},
                          {kNoCountry, SystemLanguage::Spanish, false, kUnitedStatesFlag}};
    ResetStatics();
    assets.Write("Settings/country.json", CountrySettings("http://127.0.0.1:9/trace"));
    UserCountryData* data = Create();
    // The lookup is over before the loop sets its own values, so its result cannot replace them.
    // No frame runs between setting a row's values and asking, so ShownCountry must work from the
    // current ones.
    PlayUntilRead(*data);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        data->CountryIndex->SetValue(c.stored);
        engine::SetSystemLanguage(c.language);
        EnterScene::IsChinese().SetValue(c.chinese);
        EXPECT_EQ(data->ShownCountry(), c.shown);
        EXPECT_FALSE(data->SlotFlag(data->ShownCountry()).empty());
    }
    // The last row leaves the flag false. The loop uses expectations that do not end the test, so
    // this line is reached even when a row fails.
    EnterScene::IsChinese().SetValue(EnterScene::chineseEdition);
}

// The server takes the request and stays silent, so only the 300 ms limit from the settings can
// end the lookup.
TEST_F(CountryLookupTest, ASilentServerDoesNotHoldTheFramesAndTheLookupEndsAtTheTimeLimit) {
    LoopbackServer server("", LoopbackServer::Mode::NeverAnswer);
    assets.Write("Settings/country.json", CountrySettings(server.url(), 300));
    engine::SetSystemLanguage(SystemLanguage::German);
    const auto start = std::chrono::steady_clock::now();
    UserCountryData* data = Create();
    const int frames = PlayUntilRead(*data);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(data->countryRead());
    // The lower bound leaves 50 ms of slack under the 300 ms limit. The upper one lies well below
    // the 10 seconds at which PlayUntilRead gives up, so the lookup's own limit must have ended
    // the wait.
    EXPECT_GE(waited, 0.25);
    EXPECT_LT(waited, 5.0);
    // With a 5 ms pause per frame, 300 ms has room for at most about 60 frames; 20 allows for a
    // slow machine. A lookup that blocked its frame would leave just a few.
    EXPECT_GE(frames, 20);  // frames kept coming while the answer was awaited
    EXPECT_EQ(data->CountryIndex->Value(), 14);
}

TEST_F(CountryLookupTest, TheLookupIsMadeOncePerInstallation) {
    // The server stays up for both components, so a second request would be counted and would
    // bring back 10 over the player's choice of 3.
    LoopbackServer server("loc=JP\n");
    assets.Write("Settings/country.json", CountrySettings(server.url()));
    UserCountryData* first = Create();
    PlayUntilRead(*first);
    EXPECT_EQ(first->CountryIndex->Value(), 10);
    world.Destroy(&first->gameObject());
    Step();
    engine::Preferences().SetInt("CountryIndex", 3);  // the player picked France since
    UserCountryData* second = Create();
    PlayUntilRead(*second);
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(second->CountryIndex->Value(), 3);
}

TEST_F(CountryLookupTest, ABadSettingsFileMakesNoRequestAndNamesTheField) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each row has one fault, and the whole message is compared, so a change of wording or of a
    // range must be made here too. The first row is valid JSON of the wrong kind; a timeout of 0
    // lies just below the lowest value allowed.
    const Case cases[] = {
        {"[]", "Settings/country: the file must hold one object"},
        {R"({"timeoutMs": 10, "maxAnswerBytes": 10})", "Settings/country: endpoint is missing"},
        {R"({"endpoint": "file:///etc/passwd", "timeoutMs": 10, "maxAnswerBytes": 10})",
         "Settings/country: endpoint must be an http:// or https:// address"},
        {R"({"endpoint": "http://x", "timeoutMs": 0, "maxAnswerBytes": 10})",
         "Settings/country: timeoutMs must be a whole number from 1 to 60000"},
        {R"({"endpoint": "http://x", "timeoutMs": 10, "maxAnswerBytes": "big"})",
         "Settings/country: maxAnswerBytes must be a whole number from 1 to 1048576"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CountryLookupSettings::Parse("Settings/country", c.text, error));
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    const auto good = CountryLookupSettings::Parse("Settings/country", R"({"endpoint": "https://a/b",
        "timeoutMs": 5000, "maxAnswerBytes": 16384})", error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->limits.timeoutMs, 5000);
    EXPECT_EQ(good->limits.maxBodyBytes, 16384u);
}

TEST(CountryAnswer, TheTwoLettersAfterTheFirstLocLine) {
    // The first "loc=" decides and just two letters after it are read, so "loc=HKloc=US" gives 12
    // and not the United States. Lower case and a single letter give nothing. GB is index 0, which
    // is why no answer has to be an empty optional and not a zero.
    const std::pair<std::string_view, std::optional<int>> cases[] = {
        {"loc=GB", 0},         {"ip=1\nloc=TW\n", 12},  {"loc=CN", 12},
        {"loc=HKloc=US", 12},  {"loc=NL\nloc=US", 23},  {"loc=hk", std::nullopt},
        {"loc=", std::nullopt}, {"loc=U", std::nullopt}, {"", std::nullopt},
        {"location=US", std::nullopt},
    };
    for (const auto& [answer, expected] : cases) EXPECT_EQ(CountryIndexFromAnswer(answer), expected) << answer;
}

// An online room sends the player's flag as a code: every flag's code reads back as that
// flag, and no flag has none.
TEST(CountryCode, EveryFlagHasACodeThatReadsBackAsIt) {
    // Valid indices run from 0 to kNoCountry - 1. Reading each code back also proves that no two
    // flags share one.
    for (int index = 0; index < kNoCountry; ++index) {
        const std::string_view code = CountryCodeOfIndex(index);
        ASSERT_EQ(code.size(), 2u) << index;
        EXPECT_EQ(CountryIndexOfCode(code), index) << code;
    }
    EXPECT_EQ(CountryCodeOfIndex(kChinaFlag), "CN");
    // One past the end, below zero and far beyond: each must give an empty code and not read
    // outside the table.
    for (int none : {kNoCountry, -1, 99}) EXPECT_EQ(CountryCodeOfIndex(none), "") << none;
}

TEST(DeviceLanguage, LocaleNamesMapToTheLanguagesOfTheCountryTable) {
    // The encoding after the dot and the modifier after the @ do not count. The region matters for
    // Chinese: TW and HK give the traditional script, CN the simplified one, and a bare zh
    // neither.
    const std::pair<std::string_view, SystemLanguage> cases[] = {
        {"de_DE.UTF-8", SystemLanguage::German},          {"es_ES", SystemLanguage::Spanish},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional}, {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified}, {"zh", SystemLanguage::Chinese},
        {"zh.UTF-8", SystemLanguage::Chinese},            {"en_US", SystemLanguage::English},
        {"C", SystemLanguage::Unknown},                   {"", SystemLanguage::Unknown},
        {"pt_BR@euro", SystemLanguage::Portuguese},
    };
    for (const auto& [locale, expected] : cases) EXPECT_EQ(engine::LanguageOfLocale(locale), expected) << locale;
}

TEST(UserName, EntriesAreCutToTenCodePointsAndMadeSafe) {
    // The limit counts characters, not bytes: the Chinese name keeps ten characters, which take 30
    // bytes in UTF-8. Control characters go before the cut, so "tabandnewline" is cut to
    // "tabandnewl"; cutting first would leave just "tabandne". Bytes that are not UTF-8 are
    // dropped.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJ"},
        {"夜间追逐游戏的玩家名字很长", "夜间追逐游戏的玩家名"},
        {"short", "short"},
        {"tab\tand\nnewline", "tabandnewl"},
        {"\xff\xfe", ""},
        {"", ""},
    };
    for (const auto& [entry, stored] : cases) EXPECT_EQ(CutUserName(entry), stored) << entry;
}

// Minute and second take two digits each, with a leading zero: minute 7 and second 12 give 0712,
// minute 59 and second 5 give 5905. The hour and the date leave no trace.
TEST(UserName, TheDefaultCarriesTheMinuteAndSecond) {
    EXPECT_EQ(DefaultUserName(MakeDateTime(2026, 12, 24, 10, 7, 12)), "Player0712");
    EXPECT_EQ(DefaultUserName(MakeDateTime(2026, 12, 24, 23, 59, 5)), "Player5905");
}
