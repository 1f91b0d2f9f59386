// Whole matches with the sound log on: every switch press, catch, door opening and reveal in
// the match's own timeline has its cue in the log, at its match time, on a channel.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScenarioFixture.h"
#include "app/SoundLogFile.h"
#include "combat/audio/SoundCatalogue.h"

namespace {

struct Cue {
    float time;
    int id;
    std::string channel;
};

std::vector<Cue> ReadLog(const std::filesystem::path& file) {
    std::vector<Cue> cues;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Cue c{};
        fields >> c.time >> c.id >> c.channel;
        EXPECT_FALSE(fields.fail()) << "a bad line: " << line;
        cues.push_back(c);
    }
    return cues;
}

// A cue of one of `ids` at a match time within [from, to].
bool Heard(const std::vector<Cue>& cues, std::initializer_list<int> ids, float from, float to) {
    for (const Cue& c : cues)
        for (int id : ids)
            if (c.id == id && c.time >= from - 1e-3f && c.time <= to + 1e-3f) return true;
    return false;
}

constexpr float kGateAfterLastPress = 0.1f + 1.0f / 60.0f;

struct Played {
    int level;
    std::uint32_t seed;
};

class SoundLogMatch : public ScenarioTest, public ::testing::WithParamInterface<Played> {};

TEST_P(SoundLogMatch, EveryPressCatchAndDoorOpeningHasItsCue) {
    const Played p = GetParam();
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("nc_sound_log_" + std::to_string(::getpid()) + "_" + std::to_string(p.level) + ".txt");
    ScenarioMatch m(p.seed);
    ASSERT_TRUE(m.LoadLevel(p.level));
    m.match->SetAutoplay(true);
    {
        std::string error;
        std::unique_ptr<SoundLogFile> log = SoundLogFile::Open(file.string(), error);
        ASSERT_TRUE(log) << error;
        ASSERT_TRUE(m.match->Play().over);
    }
    const std::vector<Cue> cues = ReadLog(file);
    std::filesystem::remove(file);

    int checked = 0;
    for (const MatchEvent& e : m.timeline().events()) {
        const float t = e.matchTime;
        switch (e.kind) {
            case MatchEventKind::Press:
                EXPECT_TRUE(Heard(cues, {1}, t, t)) << "press by " << e.subject << " at " << t;
                ++checked;
                break;
            case MatchEventKind::DoorOpen:
                // The gate sounds 0.1 s after the last press; a survivor who walks out in between
                // records the opening first, up to that 0.1 s before the sound.
                EXPECT_TRUE(Heard(cues, {2}, t, t + kGateAfterLastPress)) << "door opening at " << t;
                ++checked;
                break;
            case MatchEventKind::Catch:
                // A caught-from-the-start team mate has no blow; a killer's catch follows its
                // swing or shot by the blow's delay.
                if (std::string(e.subject) == e.other || e.other[0] == 0) break;
                EXPECT_TRUE(Heard(cues, {3, 9}, t - 0.35f, t)) << "catch of " << e.subject << " at " << t;
                ++checked;
                break;
            case MatchEventKind::Reveal:
                EXPECT_TRUE(Heard(cues, {5}, t, t + 0.5f) && Heard(cues, {6}, t, t + 0.5f)) << "reveal at " << t;
                EXPECT_TRUE(Heard(cues, {101, 104}, t, t + 1)) << "the theme after the reveal";
                ++checked;
                break;
            default: break;
        }
    }
    EXPECT_GT(checked, 3) << "the match gave the log little to check";
    for (const Cue& c : cues) {
        const bool music = sound_catalogue::IsMusic(c.id);
        EXPECT_TRUE(music ? c.channel == "music" : std::isdigit(static_cast<unsigned char>(c.channel[0])) != 0)
            << "cue " << c.id << " at " << c.time << " on channel " << c.channel;
    }
}

// Levels and seeds whose matches press switches, open a door and catch survivors.
INSTANTIATE_TEST_SUITE_P(Levels, SoundLogMatch,
                         ::testing::Values(Played{1, 1}, Played{2, 1}, Played{3, 2}, Played{4, 3}),
                         [](const auto& played) { return "Level" + std::to_string(played.param.level); });

TEST(SoundLogFile, AFileThatCannotBeWrittenIsNamedInTheError) {
    std::string error;
    EXPECT_FALSE(SoundLogFile::Open("/nonexistent-folder/sounds.txt", error));
    EXPECT_NE(error.find("/nonexistent-folder/sounds.txt"), std::string::npos) << error;
}

}  // namespace
