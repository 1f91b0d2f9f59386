// Play days, retention reports and the once-a-day ad reports, over several starts.
#include "ServicesTestWorld.h"
#include "foundation/settings/DateTimeText.h"
#include "foundation/settings/KeyCatalogue.h"

namespace {

struct Start {
    DateTime at;
    int playDays;
    const char* retention;  // the retention event sent by this start, or ""
    int initReports;        // "IPU_Interstitial" INIT lines sent by this start
};

class PlayDaysTest : public ServicesTestWorld {
protected:
    void StartAt(const Start& start) {
        now = start.at;
        const std::size_t before = analytics_lines().size();
        engine::World run{1};
        engine::GameObject* holder = run.CreateObject("SDKInit");
        SDKInit* s = holder->AddComponent<SDKInit>();
        EXPECT_EQ(s->playDays, start.playDays);
        std::vector<std::string> sent(analytics_lines().begin() + static_cast<long>(before), analytics_lines().end());
        auto count = [&](std::string_view text) {
            return std::count_if(sent.begin(), sent.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
        };
        EXPECT_EQ(count("day1_retention"), *start.retention ? 1 : 0);
        if (*start.retention) {
            EXPECT_EQ(count(start.retention), 1);
        }
        EXPECT_EQ(count("\"event\":\"IPU_Interstitial\",\"label\":\"INIT"), start.initReports);
        run.Destroy(holder);
        run.Step(kFrame);
    }
};

TEST_F(PlayDaysTest, CountsDistinctDaysAndReportsRetention) {
    const Start starts[] = {
        {MakeDateTime(2026, 3, 1, 9), 0, "", 1},                          // first start ever
        {MakeDateTime(2026, 3, 1, 14), 0, "", 0},                         // 5 h later: the same day
        {MakeDateTime(2026, 3, 1, 16), 0, "day1_retention_6h", 0},        // 7 h after the first
        {MakeDateTime(2026, 3, 2, 10), 1, "day1_retention_24h", 1},       // the next day
        // Hours count from the last day played: 2 h into that day.
        {MakeDateTime(2026, 3, 2, 11), 1, "", 0},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(FormatDateTime(s.at));
        StartAt(s);
    }
}

TEST_F(PlayDaysTest, FirstStartWritesStartDateAndPlayTime) {
    StartAt({MakeDateTime(2026, 3, 1, 9), 0, "", 1});
    EXPECT_EQ(prefs().GetInt(PrefKeys::StartDate.name, -1), 60);
    EXPECT_EQ(prefs().GetInt(PrefKeys::PlayTime.name, -1), 9);
    EXPECT_EQ(prefs().GetInt(PrefKeys::PlayDays.name, -1), 0);
    EXPECT_EQ(prefs().GetInt(PrefKeys::PlayDate.name, -1), 60);
}

}  // namespace
