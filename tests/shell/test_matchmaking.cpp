// The matchmaking screen in a level: when the slots fill, what holds the match meanwhile,
// where the characters go back, and when the screen stays away.
#include "app/Registration.h"
#include "foundation/events/GameEvents.h"
#include "platform/ui/Button.h"
#include "services/SDKInit.h"
#include "support/MatchTestWorld.h"
#include "ui/common/CurrentLevel.h"
#include "match/reveal/ZombieShowTimer.h"
#include "ui/matchmaking/SearchHuman.h"
#include "ui/matchmaking/SearchingUI.h"
#include "ui/matchmaking/UserCountryData.h"
#include "ui/menu/TapToPlayUI.h"
#include "ui/panels/UIPanelManager.h"
#include "progression/levels/LevelSetting.h"

namespace {

// One player and four AI characters, five in all to match the five slots of the matchmaking
// screen. The screen is built from its template, and its start has run before a test begins.
class MatchmakingTest : public WalkableTestWorld {
protected:
    MatchmakingTest() : WalkableTestWorld(5, nullptr, 10) {
        RegisterAllComponents();
        // The services' state and the level are static and shared by the tests in the process, so
        // they are reset here and again in the destructor.
        SDKInit::ResetForTests();
        LevelSetting::Reset();
        player = AddPlayer({-4, 0, 0});
        for (int i = 0; i < 4; ++i) ais.push_back(AddAI("AI" + std::to_string(i + 1), {static_cast<float>(i), 0, 3}));
        engine::GameObject* made = world.Instantiate(SearchingUI::kTemplate, nullptr, {}, engine::Quaternion::Identity());
        searching = made->GetComponent<SearchingUI>();
        // These two values are what slot 0 must show later. They are set before any search begins.
        UserCountryData::Instance()->CountryUserName->SetValue("Me");
        UserCountryData::Instance()->CountryIndex->SetValue(14);
        Step();
    }
    ~MatchmakingTest() override {
        SDKInit::ResetForTests();
        LevelSetting::Reset();
        TapToPlayUI::isListener = false;
    }

    // The level and the switch must be in place before the broadcast, because the screen decides
    // on them when the event arrives. isListener is raised first so that a test can tell the
    // outcomes apart: an opening screen lowers it, a screen that stays away leaves it alone.
    void Search(int level, float feature) {
        SetCurrentLevel(level);
        SDKInit::Match_Feature().SetValue(feature);
        TapToPlayUI::isListener = true;
        EventCenter::Broadcast(GameEvents::Searching);
    }
    int Filled() const {
        int n = 0;
        for (const auto& slot : searching->searchHumans) n += slot->IsHas();
        return n;
    }

    PlayerControl* player = nullptr;
    std::vector<HumanBase*> ais;
    SearchingUI* searching = nullptr;
};

}  // namespace

TEST_F(MatchmakingTest, OpponentsComeAtTheirTimesAndTheScreenClosesHalfASecondLater) {
    const engine::Vector3 aiStart = ais[2]->transform().position();
    Search(4, 1);
    ASSERT_TRUE(searching->searching());
    EXPECT_FALSE(TapToPlayUI::isListener);
    // The player's own slot fills once the level has loaded; then one opponent at a time.
    std::vector<float> arrivals;
    int filled = 0, frames = 0;
    float closedAt = -1;
    // The limit of 600 frames ends the loop when the screen does not close. closedAt then stays
    // negative and the checks below fail instead of the test hanging.
    while (frames < 600 && closedAt < 0) {
        Step();
        ++frames;
        if (searching->searching()) {
            // The match is held in every frame of the search: the speed is 0 and touches are
            // ignored.
            EXPECT_EQ(GameManager::Speed, 0);
            EXPECT_FALSE(InputManager::OpenTouch);
        }
        if (Filled() > filled) {
            // Records one time for each newly filled slot, even if several fill in the same frame,
            // so that the index in arrivals is the slot's place in the order of filling.
            for (int k = filled; k < Filled(); ++k) arrivals.push_back(frames * kFrame);
            filled = Filled();
        }
        if (!searching->searching()) closedAt = frames * kFrame;
    }
    ASSERT_EQ(arrivals.size(), 5u);
    const float start = arrivals[0];  // the player's slot: three frames after the broadcast
    EXPECT_NEAR(start, 4 * kFrame, kFrame);
    // Seconds after the player's slot, not after the broadcast. The first three opponents come 0.6
    // s apart and the last 1.1 s after the third. The screen closes 0.5 s later, at 2.9 + 0.5 =
    // 3.4.
    const float expected[] = {0.6f, 1.2f, 1.8f, 2.9f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(arrivals[i + 1] - start, expected[i], 2 * kFrame) << i;
    EXPECT_NEAR(closedAt - start, 3.4f, 2 * kFrame);

    // The player's slot carries the player's name and flag; everyone went back to their place.
    EXPECT_EQ(searching->GameNames[0], "Me");
    EXPECT_EQ(searching->GameCountrys[0], 14);
    EXPECT_TRUE(searching->searchHumans[0]->IsMe());
    for (int i = 1; i < 5; ++i) {
        EXPECT_FALSE(searching->searchHumans[i]->IsMe());
        EXPECT_NE(searching->GameNames[i], "");
    }
    // Compared with the position read before the search began.
    EXPECT_EQ(ais[2]->transform().position(), aiStart);
    EXPECT_TRUE(TapToPlayUI::isListener);
    EXPECT_TRUE(InputManager::OpenTouch);
    EXPECT_EQ(searching->labels().size(), 5u);
}

TEST_F(MatchmakingTest, BelowLevelFourOrWithTheSwitchOffTheScreenStaysHidden) {
    // The first row is one level too low with the switch on, the second has the right level with
    // the switch off, and the third fails on both counts.
    const std::pair<int, float> cases[] = {{3, 1}, {4, 0}, {1, 0}};
    for (const auto& [level, feature] : cases) {
        Search(level, feature);
        // Ten frames are more than the four or so after which the player's slot fills in an open
        // screen, so a wrongly opened one would show up in Filled.
        Step(10);
        EXPECT_FALSE(searching->searching()) << level << " " << feature;
        EXPECT_TRUE(TapToPlayUI::isListener);
        EXPECT_EQ(Filled(), 0);
    }
}

TEST_F(MatchmakingTest, ClosingPutsEveryoneBackAndStopsTheFill) {
    const engine::Vector3 playerStart = player->transform().position();
    Search(6, 1);
    // By the timings of the first test, the player and one opponent have arrived after one second
    // and the second opponent is still to come. The close therefore falls in the middle of the
    // fill.
    StepSeconds(1.0f);
    ASSERT_TRUE(searching->searching());
    auto* close = searching->close.Get();
    ASSERT_NE(close, nullptr);
    close->onClick.OnNext();
    // Checked without a Step: the click itself ends the search and puts the characters back.
    EXPECT_FALSE(searching->searching());
    EXPECT_EQ(player->transform().position(), playerStart);
    const int filled = Filled();
    // Three more seconds run past all the remaining arrival times, so a fill that was still going
    // would change the count.
    StepSeconds(3);
    EXPECT_EQ(Filled(), filled);
    EXPECT_TRUE(searching->labels().empty());
}

TEST_F(MatchmakingTest, TheNameLabelsGoOnceTheKillerIsChosen) {
    Search(6, 1);
    // Four seconds are enough for the search to end by itself at about 3.4 s, which is what
    // creates the five labels. Closing it by hand leaves none.
    StepSeconds(4);
    ASSERT_FALSE(searching->searching());
    ASSERT_EQ(searching->labels().size(), 5u);
    Step(2);
    for (const auto& label : searching->labels()) EXPECT_TRUE(label) << "the labels stay through the countdown";
    // Set by hand in place of a real reveal. The list keeps its entries, and an entry turns false
    // once its label is gone, so the loop below looks at the same labels as the one above.
    ZombieShowTimer::HasZombie = true;
    Step(2);
    for (const auto& label : searching->labels()) EXPECT_FALSE(label) << "a label outlived the reveal";
    // The flag is static and this fixture does not reset it, so it would carry over into the next
    // test.
    ZombieShowTimer::HasZombie = false;
}
