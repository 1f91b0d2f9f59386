// The online room's players on the matchmaking screen: which character each slot stands in,
// which flag a roster's code shows, and what a name from the network looks like on a plate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/matchmaking/CountryTable.h"
#include "ui/matchmaking/RoomSlots.h"

namespace {

// A seat of -1 stands for a roster that gives none. The flag stays empty because these cases are
// about seats alone.
OnlineRoomPlayer Seated(int seat, bool isMe = false) { return {"P", "", isMe, seat}; }

TEST(RoomSlots, EachSlotStandsInItsSeatsCharacterAndTheRestInTheLeftOvers) {
    struct Case {
        const char* what;
        std::vector<OnlineRoomPlayer> players;
        int characters, own;
        std::vector<int> expected;
    };
    // A valid seat that is still free goes to its player, and the remaining slots take the unused
    // characters in rising order: seats 0 and 3 of 5 give 0, 3, 1, 2, 4. Without a usable seat the
    // own player takes the own character. Slots beyond the characters get -1, and a sixth player
    // gets no slot.
    const Case cases[] = {
        {"seats as the roster gives them", {Seated(0, true), Seated(3)}, 5, 0, {0, 3, 1, 2, 4}},
        {"a client's own seat is not the level's player", {Seated(0), Seated(2, true)}, 5, 4, {0, 2, 1, 3, 4}},
        {"no seats: the own player in the player's character", {Seated(-1), Seated(-1, true)}, 5, 0, {1, 0, 2, 3, 4}},
        {"a seat given twice goes to the first", {Seated(1), Seated(1)}, 5, 0, {1, 0, 2, 3, 4}},
        {"a seat out of the level", {Seated(9, true)}, 5, 2, {2, 0, 1, 3, 4}},
        {"fewer characters than slots", {}, 3, 0, {0, 1, 2, -1, -1}},
        {"more players than slots", {Seated(4), Seated(3), Seated(2), Seated(1), Seated(0), Seated(5)}, 6, 0,
         {4, 3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        std::vector<int> slots;
        CharactersForSlots(c.players, 5, c.characters, c.own, slots);
        EXPECT_EQ(slots, c.expected) << c.what;
    }
}

TEST(RoomSlots, ARostersCodeShowsItsFlagAndNoCodeAFlagOnlyOnTheOwnSlot) {
    constexpr int own = 7;
    struct Case {
        const char* flag;
        bool isMe;
        int expected;
    };
    // Case does not matter in a code. A known code wins even on the own slot, so "DE" gives 14
    // there and not 7; the own country only replaces a missing or unknown code.
    const Case cases[] = {{"DE", false, 14}, {"de", false, 14}, {"HK", false, kChinaFlag}, {"", false, kNoCountry},
                          {"ZZ", false, kNoCountry}, {"D", false, kNoCountry}, {"", true, own}, {"ZZ", true, own},
                          {"DE", true, 14}};
    for (const Case& c : cases)
        EXPECT_EQ(RoomPlayerCountry({"P", c.flag, c.isMe, 0}, own), c.expected) << '"' << c.flag << '"' << c.isMe;
}

TEST(RoomSlots, NamesFromTheNetworkAreCleanedAndCutAsTheNameEntryCutsThem) {
    EXPECT_EQ(RoomPlayerName({"Ann\x01\n", "", false, 0}, 1), "Ann");
    // The limit counts characters, not bytes: eleven go in and ten come out, though ten take 30
    // bytes in UTF-8.
    EXPECT_EQ(RoomPlayerName({"夜猫子夜猫子夜猫子星星", "", false, 0}, 1), "夜猫子夜猫子夜猫子星");
    // Nothing is left of this name once the control character is gone, so the slot's number makes
    // the name.
    EXPECT_EQ(RoomPlayerName({"\x02", "", false, 0}, 3), "Player3");
    EXPECT_EQ(RealSlotLine(3, {"", "DE", false, 0}), "matchmaking: slot 3: Player3 (DE, online)");
}

}  // namespace
