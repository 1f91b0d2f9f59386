// The matchmaking screen for an online room, over a real level with the panel stack: the
// room's real players first in seat order (names, flags, the player's own mark, each in its
// seat's character), the simulated names after them; a roster that changes while the screen
// is up; the host's start closing it without a tap (the HUD's arrows wait behind it); its
// close button leaving the room; a room that ends handing the screen back.
#include <algorithm>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "match/characters/HumanBase.h"
#include "match/characters/PlayerControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SDKInit.h"
#include "ui/hud/GoalArrows.h"
#include "ui/matchmaking/CountryTable.h"
#include "ui/matchmaking/OnlineRoom.h"
#include "ui/matchmaking/PlayerTopCanvas.h"
#include "ui/matchmaking/SearchHuman.h"
#include "ui/matchmaking/SearchingUI.h"
#include "ui/matchmaking/UserCountryData.h"
#include "ui/menu/TapToPlayUI.h"

namespace {

// Opens the matchmaking screen over a loaded level with a roster in the shared online room, then
// changes that room and checks how the screen follows. Nothing is passed to the screen directly: a
// test sets players, the start or an empty room, runs a frame, and reads slots, characters, labels
// and log lines back. Slots count from 0 in the code and from 1 in the log. The room and the
// matchmaking setting are global, so they must be cleared between tests. The constants are the
// country indices expected for the codes DE, FR and JP.
constexpr int kGerman = 14, kFrench = 3, kJapan = 10;

class MatchmakingRoomTest : public ScreensTest {
protected:
    // Runs before the base fixture's teardown; a room or a feature value left set would reach the
    // next test's screen.
    ~MatchmakingRoomTest() override {
        online_room::Clear();
        SDKInit::Match_Feature().SetValue(0);
    }
    // `level` loaded with the room set and the screen spawned; with `broadcast` the level
    // loader's "Searching" opens it, without it the room alone does.
    SearchingUI& Open(int level, const std::vector<OnlineRoomPlayer>& players, bool broadcast = true) {
        // The room is filled before the level loads and the screen spawns, so the screen finds its
        // players from the start.
        online_room::SetPlayers(players);
        Load(level);
        // The stored name and flag differ on purpose from the roster's Ann and DE, so a check can
        // tell which source a slot used. The flag also serves as the fallback when the player's
        // own roster entry has no country code.
        UserCountryData::Instance()->CountryUserName->SetValue("Me");
        UserCountryData::Instance()->CountryIndex->SetValue(kFrench);
        engine::GameObject* made =
            game.world.Instantiate(SearchingUI::kTemplate, nullptr, {}, engine::Quaternion::Identity());
        if (broadcast) EventCenter::Broadcast(GameEvents::Searching);
        // The screen takes kLoadFrames to load; the three frames more let it open and fill the
        // real players' slots.
        game.RunFrames(SearchingUI::kLoadFrames + 3);
        return *made->GetComponent<SearchingUI>();
    }
    // Long enough for every simulated slot to have come.
    void LetTheSlotsFill() { game.RunFrames(static_cast<int>(4.0f / HeadlessMatch::kFrame)); }
    // Goes from slot to character in two steps: slotCharacters holds an index into humanBases, and
    // a negative index means the slot has no character yet.
    HumanBase* CharacterIn(const SearchingUI& search, int slot) const {
        const int c = search.slotCharacters()[static_cast<std::size_t>(slot)];
        return c >= 0 ? search.humanBases[static_cast<std::size_t>(c)].Get() : nullptr;
    }
    static engine::ui::Text& NameText(const SearchingUI& search, int slot) { return *search.searchHumans[slot]->name_Text; }
    bool FlagShown(const SearchingUI& search, int slot) const {
        return search.searchHumans[slot]->name_Image->gameObject().activeSelf();
    }
};

// Each room as a roster names it, and what its first slots must show.
struct RoomCase {
    const char* what;
    int level;
    std::vector<OnlineRoomPlayer> players;
    std::vector<std::string> names;  // slot by slot, for the real players
    // Indices into the country table, or kNoCountry where the flag must stay hidden.
    std::vector<int> countries;
    // -1 where the roster names no seat; the test then works out what it can expect.
    std::vector<int> seats;  // the character each real player's slot stands in
    // Log lines compared whole, each expected exactly once per case.
    std::vector<std::string> lines;
};

TEST_F(MatchmakingRoomTest, RealPlayersTakeTheFirstSlotsInSeatOrderAndSimulatedNamesTheRest) {
    const std::string longChinese = "夜猫子夜猫子夜猫子星";  // ten characters, as long as a name may be
    const RoomCase cases[] = {
        {"alone in the room on a level without matchmaking",
         2,
         {{"Ann", "DE", true, 0}},
         {"Ann"},
         {kGerman},
         {0},
         {"matchmaking: slot 1: Ann (DE, online, you)"}},
        {"the host's player and a remote one without a flag, in a far seat",
         7,
         {{"Ann", "DE", true, 0}, {"Bo", "", false, 3}},
         {"Ann", "Bo"},
         {kGerman, kNoCountry},
         {0, 3},
         {"matchmaking: slot 1: Ann (DE, online, you)", "matchmaking: slot 2: Bo (no flag, online)"}},
        {"a client seen from its own seat: a lower-case code, a Chinese name, its own flag unknown",
         5,
         {{"Hana", "jp", false, 0}, {longChinese, "", true, 2}},
         {"Hana", longChinese},
         {kJapan, kFrench},
         {0, 2},
         {"matchmaking: slot 1: Hana (jp, online)", "matchmaking: slot 2: " + longChinese + " (no flag, online, you)"}},
        {"a roster without seats: the player's own character, then the next free one",
         4,
         {{"Bo", "FR", false, -1}, {"Ann", "DE", true, -1}},
         {"Bo", "Ann"},
         {kFrench, kGerman},
         {-1, -1},
         {"matchmaking: slot 1: Bo (FR, online)", "matchmaking: slot 2: Ann (DE, online, you)"}},
    };
    for (const RoomCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The first two cases both log Ann's slot 1 line, so a log kept from the case before would
        // make the count 2.
        log.clear();
        SearchingUI& search = Open(c.level, c.players);
        ASSERT_TRUE(search.online());
        const int real = static_cast<int>(c.players.size());
        // Index of the character the local player controls, needed for rosters without seats.
        int own = -1;
        for (int i = 0; i < static_cast<int>(search.humanBases.size()); ++i)
            if (dynamic_cast<PlayerControl*>(search.humanBases[i].Get())) own = i;
        for (int slot = 0; slot < real; ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_TRUE(search.searchHumans[slot]->IsHas()) << "a real player's slot fills at once";
            EXPECT_EQ(search.GameNames[slot], c.names[slot]);
            EXPECT_EQ(search.GameCountrys[slot], c.countries[slot]);
            EXPECT_EQ(FlagShown(search, slot), c.countries[slot] != kNoCountry);
            EXPECT_EQ(search.searchHumans[slot]->IsMe(), c.players[slot].isMe);
            const int seat = c.seats[slot];
            // A given seat decides the character. Without one, only the player's own slot is
            // predictable, and -2 marks a slot to leave unchecked: in the last case Bo (seat -1,
            // not the player) gives -2, while Ann gives `own`.
            const int expected = seat >= 0 ? seat : c.players[slot].isMe ? own : -2;
            if (expected != -2) {
                EXPECT_EQ(search.slotCharacters()[slot], expected);
            }
            EXPECT_EQ(LogCount(c.lines[slot]), 1);
            // The name stays inside its part of the plate, however wide its characters.
            engine::ui::Text& name = NameText(search, slot);
            const float width = name.gameObject().GetComponent<engine::ui::RectTransform>()->sizeDelta.x;
            EXPECT_LE(name.PreferredSize().x, width) << name.text;
        }
        // Slot `real` is the first one after the roster's players, so with two of them this is
        // slot 2, the third on screen.
        EXPECT_FALSE(search.searchHumans[real]->IsHas()) << "the simulated ones come one by one";
        LetTheSlotsFill();
        ASSERT_TRUE(search.searching()) << "a room's screen waits for its host";
        // Sorting a copy brings equal indices together, so one pass over neighbours finds a shared
        // character. Two slots still at -1 would fail here too.
        std::vector<int> characters = search.slotCharacters();
        std::sort(characters.begin(), characters.end());
        EXPECT_TRUE(std::adjacent_find(characters.begin(), characters.end()) == characters.end())
            << "two slots share a character";
        for (int slot = real; slot < static_cast<int>(search.searchHumans.size()); ++slot) {
            EXPECT_TRUE(search.searchHumans[slot]->IsHas()) << slot;
            EXPECT_FALSE(search.searchHumans[slot]->IsMe()) << slot;
            // A simulated name has to come from the screen's own list, which also shows that no
            // roster name has spilled into a later slot.
            EXPECT_NE(std::find(search.nameList.begin(), search.nameList.end(), search.GameNames[slot]),
                      search.nameList.end())
                << search.GameNames[slot] << " is not a simulated name";
        }
        EXPECT_FALSE(TapToPlayUI::isListener) << "the host, not a tap, starts the match";
        // The order matters for the next case: the room goes first, the screen gets two frames to
        // notice, and only then is it destroyed, with one more frame before another is spawned in
        // the same fixture.
        online_room::Clear();
        game.RunFrames(2);
        game.world.Destroy(&search.gameObject());
        game.RunFrames(1);
    }
}

TEST_F(MatchmakingRoomTest, TheRoomOpensTheScreenWithoutTheLevelLoadersBroadcast) {
    // The last argument leaves out the broadcast, so a set room is the only thing that can open
    // the screen.
    SearchingUI& search = Open(3, {{"Ann", "DE", true, 0}}, false);
    EXPECT_TRUE(search.online());
    EXPECT_EQ(LogCount("matchmaking: slot 1: Ann (DE, online, you)"), 1);
}

TEST_F(MatchmakingRoomTest, ARosterThatChangesWhileTheScreenIsUpChangesTheSlots) {
    SearchingUI& search = Open(6, {{"Ann", "DE", true, 0}});
    LetTheSlotsFill();
    // Name and character are remembered before Bo takes the slot, since the test expects exactly
    // these back when he leaves.
    const std::string simulated = search.GameNames[1];
    HumanBase* simulatedIn = CharacterIn(search, 1);
    ASSERT_FALSE(simulated.empty());

    // Bo joins into the second seat: the slot shows him at once, standing in his character.
    online_room::SetPlayers({{"Ann", "DE", true, 0}, {"Bo", "FR", false, 2}});
    game.RunFrames(1);
    EXPECT_EQ(search.GameNames[1], "Bo");
    EXPECT_EQ(search.GameCountrys[1], kFrench);
    // Bo's seat is 2 while his slot is 1: the seat picks the character, the roster's order picks
    // the slot.
    EXPECT_EQ(search.slotCharacters()[1], 2);
    EXPECT_EQ(LogCount("matchmaking: slot 2: Bo (FR, online)"), 1);

    // He leaves: the slot shows the simulated name it had, and its character comes back.
    online_room::SetPlayers({{"Ann", "DE", true, 0}});
    game.RunFrames(1);
    EXPECT_EQ(search.GameNames[1], simulated);
    EXPECT_EQ(CharacterIn(search, 1), simulatedIn);
    EXPECT_EQ(LogCount("matchmaking: slot 2: back to " + simulated + " (simulated)"), 1);
    EXPECT_TRUE(search.searching());
    // The log was never cleared and the roster was set three times, so a count of one shows that
    // only changed slots are written.
    EXPECT_EQ(LogCount("matchmaking: slot 1: Ann (DE, online, you)"), 1) << "an unchanged slot is not logged again";
}

TEST_F(MatchmakingRoomTest, TheHostsStartClosesTheScreenWithoutATapAndLabelsTheRealPlayers) {
    SearchingUI& search = Open(2, {{"Ann", "DE", true, 0}, {"Bo", "", false, 3}});
    LetTheSlotsFill();
    // Far longer than the slots need to fill, so a search that ended by itself would show up here.
    game.RunFrames(600);
    ASSERT_TRUE(search.searching()) << "only the host ends a room's search";
    EXPECT_FALSE(TapToPlayUI::isListener);
    auto* arrows = game.world.FindObjectOfType<GoalArrows>();
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(arrows->shownCount(), 0) << "the switches' arrows show through the screen";

    online_room::SetStarted();
    game.RunFrames(1);
    EXPECT_FALSE(search.searching());
    EXPECT_EQ(LogCount("matchmaking: the host started the match: the screen gives way"), 1);
    EXPECT_FALSE(stack().Contains(UIPanelType::TapToPlay)) << "no tap is asked for";
    EXPECT_FALSE(TapToPlayUI::isListener);
    // The arrows are given one frame more after the screen has closed before they must be back.
    game.RunFrames(1);
    EXPECT_GT(arrows->shownCount(), 0) << "level 2 starts with switches off screen";
    // The labels over the characters name their seats' players.
    std::vector<std::pair<std::string, HumanBase*>> labelled;
    // Pairs each label's text with the character it follows. Empty entries are skipped, so the
    // size check below also proves that every slot got its label.
    for (const auto& label : search.labels()) {
        if (!label) continue;
        auto* top = label->GetComponent<PlayerTopCanvas>();
        const std::string name = label->transform().Find("label/name")->gameObject().GetComponent<engine::ui::Text>()->text;
        labelled.emplace_back(name, top->target ? top->target->GetComponent<HumanBase>() : nullptr);
    }
    ASSERT_EQ(labelled.size(), search.searchHumans.size());
    EXPECT_EQ(labelled[0], std::make_pair(std::string("Ann"), search.humanBases[0].Get()));
    // Bo has slot 1 but seat 3, so his label must hang over character 3; one placed by slot number
    // would be over character 1.
    EXPECT_EQ(labelled[1], std::make_pair(std::string("Bo"), search.humanBases[3].Get()));

    // A started room does not open the screen again.
    EventCenter::Broadcast(GameEvents::Searching);
    game.RunFrames(5);
    EXPECT_FALSE(search.searching());
}

TEST_F(MatchmakingRoomTest, ClosingARoomsScreenLeavesTheRoomThroughTheSessionsHandler) {
    int left = 0;
    // The handler holds a reference to the local counter, so it is removed again before the test
    // returns.
    online_room::SetLeaveHandler([&] { ++left; });
    SearchingUI& search = Open(5, {{"Ann", "DE", true, 0}});
    search.close->onClick.OnNext();
    online_room::SetLeaveHandler(nullptr);
    EXPECT_EQ(left, 1);
    // Read with no frame in between: the click itself has to close the screen.
    EXPECT_FALSE(search.searching());
    EXPECT_EQ(LogCount("matchmaking: the player left the online room"), 1);
    // Five frames give the screen time to look at the room again, which still lists Ann.
    game.RunFrames(5);
    EXPECT_FALSE(search.searching()) << "the room, still set, does not open the screen again";
}

TEST_F(MatchmakingRoomTest, ARoomThatEndsHandsTheScreenBackToTheSimulatedSearch) {
    struct Case {
        const char* what;
        int level;
        float matchFeature;
        bool simulatedShows;
    };
    const Case cases[] = {
        {"where the simulated search shows", 6, 1, true},
        {"where it does not", 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        SearchingUI& search = Open(c.level, {{"Ann", "DE", true, 0}, {"Bo", "FR", false, 1}});
        // Set after the screen is open, so the feature value matters only for the choice made when
        // the room ends.
        SDKInit::Match_Feature().SetValue(c.matchFeature);  // once the services' settings are read
        online_room::Clear();
        game.RunFrames(1);
        EXPECT_EQ(LogCount("matchmaking: the online room is gone: the screen is the simulated one again"), 1);
        EXPECT_FALSE(search.online());
        // Level 6 with the feature at 1 goes on searching with simulated players; level 2 with it
        // at 0 closes at once.
        EXPECT_EQ(search.searching(), c.simulatedShows);
        if (c.simulatedShows) {
            ASSERT_TRUE(game.RunUntil([&] { return !search.searching(); }, 5)) << "the simulated search ends by itself";
            // Slot 0 changes from the roster's Ann to the stored name that Open set.
            EXPECT_EQ(search.GameNames[0], "Me") << "the player's own slot is the player's again";
            EXPECT_NE(search.GameNames[1], "Bo");
            // The simulated search ends as a started room does, with one label per slot.
            EXPECT_EQ(search.labels().size(), search.searchHumans.size());
        }
        EXPECT_TRUE(TapToPlayUI::isListener) << "the tap starts the match again";
        // Removes this case's screen before the next one spawns its own, and the extra frame lets
        // the removal take effect.
        game.world.Destroy(&search.gameObject());
        game.RunFrames(1);
    }
}

}  // namespace
