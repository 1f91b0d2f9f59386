// A started level reaches the analytics file: the services install the level counter's
// report at start-up and take it back when they go.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "ServicesTestWorld.h"
#include "progression/levels/LevelSetting.h"

namespace {

// Checks that starting a level sends its report to an analytics log kept in a temporary file, and
// that without the services the start is only logged. Tests begin with no report installed, so
// StartServices must come before LoadNowLevel for the event to be written. FileText then reads the
// file back, while Logged checks the other route.
class LevelReportTest : public ServicesTestWorld {
protected:
    LevelReportTest() {
        // The process id keeps test processes that run side by side off each other's file; tests
        // in one process share the name, hence the removal before and after.
        file_ = std::filesystem::temp_directory_path() / ("nc_level_report_" + std::to_string(::getpid()) + ".jsonl");
        std::filesystem::remove(file_);
        engine::SetAnalytics(std::make_unique<engine::AnalyticsLog>(file_));
        LevelSetting::Reset();
        LevelSetting::SetLevelReport(nullptr);
    }
    ~LevelReportTest() override {
        LevelSetting::SetLevelReport(nullptr);
        LevelSetting::Reset();
        engine::SetAnalytics(nullptr);
        std::filesystem::remove(file_);
    }
    // Reopens the file at each call, so it sees only what has reached the disk by then; a missing
    // file reads as an empty string.
    std::string FileText() const {
        std::ifstream in(file_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path file_;
};

}  // namespace

TEST_F(LevelReportTest, StartingLevelSevenWritesItsThreeDigitEventToTheAnalyticsFile) {
    StartServices();
    LevelSetting::SetValue(7);
    LevelSetting::LoadNowLevel();
    const std::string text = FileText();
    EXPECT_NE(text.find("\"event\":\"Level_Archive\",\"label\":\"007\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"level\":\"007\",\"report\":\"started\""), std::string::npos) << text;
    EXPECT_FALSE(Logged("关卡开始")) << "with the services up the start is reported, not only logged";
}

TEST_F(LevelReportTest, WithoutTheServicesTheStartIsOnlyLogged) {
    StartServices();
    world.Destroy(&sdk->gameObject());
    world.Step(kFrame);
    EXPECT_EQ(LevelSetting::Report(), nullptr) << "gone services leave no report behind";
    LevelSetting::SetValue(12);
    LevelSetting::LoadNowLevel();
    EXPECT_TRUE(Logged("关卡开始 012"));
    // An empty or absent file passes too, so the log line checked above is what proves that the
    // level started.
    EXPECT_EQ(FileText().find("Level_Archive"), std::string::npos);
}
