/*
 * Turns an online room's roster into what the matchmaking slots show: a flag index, a name, a
 * character and a log line. The functions keep no state, so the screen can call them again on each
 * roster change. Slot s belongs to players[s], while slot numbers in text count from 1.
 */
#include "ui/matchmaking/RoomSlots.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "ui/matchmaking/CountryTable.h"
#include "ui/matchmaking/UserName.h"

int RoomPlayerCountry(const OnlineRoomPlayer& player, int ownCountry) {
    std::string code = player.flag;
    // toupper is undefined for negative values, which a plain char may hold for non-ASCII bytes,
    // hence the cast.
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const std::optional<int> index = CountryIndexOfCode(code)) return *index;
    return player.isMe ? ownCountry : kNoCountry;
}

std::string RoomPlayerName(const OnlineRoomPlayer& player, int slotNumber) {
    std::string name = CutUserName(player.name);
    return name.empty() ? "Player" + std::to_string(slotNumber) : name;
}

void CharactersForSlots(const std::vector<OnlineRoomPlayer>& players, int slots, int characters, int ownCharacter,
                        std::vector<int>& out) {
    out.assign(static_cast<std::size_t>(std::max(slots, 0)), -1);
    std::vector<bool> taken(static_cast<std::size_t>(std::max(characters, 0)), false);
    const auto take = [&](int slot, int character) {
        // A refused claim leaves the slot at -1, so a seat out of range or already held falls
        // through to the later passes.
        if (character < 0 || character >= characters || taken[character] || out[slot] >= 0) return;
        out[slot] = character;
        taken[character] = true;
    };
    const int real = std::min(slots, static_cast<int>(players.size()));
    // Seats claim first, so no fallback can take a character the roster assigned. With 3 slots, 3
    // characters, seats {2, -1}, the second player being me and ownCharacter 0, the passes give
    // {2, 0, 1}.
    for (int s = 0; s < real; ++s) take(s, players[s].seat);
    for (int s = 0; s < real; ++s)
        if (players[s].isMe) take(s, ownCharacter);
    for (int s = 0; s < slots; ++s)
        for (int c = 0; c < characters && out[s] < 0; ++c) take(s, c);
}

std::string RealSlotLine(int slotNumber, const OnlineRoomPlayer& player) {
    const std::string flag = player.flag.empty() ? "no flag" : player.flag;
    return "matchmaking: slot " + std::to_string(slotNumber) + ": " + RoomPlayerName(player, slotNumber) + " (" + flag +
           ", online" + (player.isMe ? ", you)" : ")");
}
