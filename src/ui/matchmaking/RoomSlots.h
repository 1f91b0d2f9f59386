#pragma once
// The matchmaking screen's slots for an online room: the room's real players take the first
// slots in seat order, each standing in its own seat's character; the simulated names take
// the rest, in the characters left over, in the level's order.
#include <string>
#include <vector>

#include "ui/matchmaking/OnlineRoom.h"

// The country index a real player's flag shows: its two-letter code (either case) as the
// country table maps it. Without a listed code the player's own slot shows `ownCountry` (the
// flag the simulated screen gives the player) and anyone else's shows none (kNoCountry).
int RoomPlayerCountry(const OnlineRoomPlayer& player, int ownCountry);

// The name a real player's slot shows: cleaned and cut as the name entry is; "Player" and the
// slot's number (from 1) when nothing is left of it.
std::string RoomPlayerName(const OnlineRoomPlayer& player, int slotNumber);

// The character each of `slots` slots stands in (`out`, by slot; -1 where none is left), of
// `characters` in the level's order. The first slots are `players`': a player's own seat
// when the roster gives one, else the own player in `ownCharacter`, else the next free
// character; the slots after them take the characters left over, in order.
void CharactersForSlots(const std::vector<OnlineRoomPlayer>& players, int slots, int characters, int ownCharacter,
                        std::vector<int>& out);

// The log line of a real player shown in a slot: "matchmaking: slot 2: Ann (DE, online)";
// the own player's ends ", online, you)" and a player without a flag's "(no flag, online)".
std::string RealSlotLine(int slotNumber, const OnlineRoomPlayer& player);
