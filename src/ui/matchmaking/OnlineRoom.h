#pragma once
// The room of an online match, as its host's roster names its seats. While a room is set the
// matchmaking screen lists its real players first (names and flags, in seat order) and the
// simulated names after them, and it gives way when the host starts the match.
#include <functional>
#include <string>
#include <vector>

struct OnlineRoomPlayer {
    std::string name;
    std::string flag;  // a two-letter country code, or "" when the player gave none
    bool isMe = false;  // this machine's player
    // The seat's character, in the level's order (the roster's seat number); -1 when the
    // roster gave none: the screen then stands the player in the next free character.
    int seat = -1;
    bool operator==(const OnlineRoomPlayer&) const = default;
};

namespace online_room {
// The real players of the room, in seat order: set again on every roster the host sends.
void SetPlayers(std::vector<OnlineRoomPlayer> players);
// The host started the match: the screen gives way by itself (call it before, or in the same
// step as, unfreezing the match: while the screen is up it holds the match).
void SetStarted();
// The room is over or gone: the screen is the simulated one again.
void Clear();
bool Active();
bool Started();
const std::vector<OnlineRoomPlayer>& Players();
// What leaving the room from the screen (its close button, back to the menu) does beyond the
// screen's own way back: the session that sets the room installs it to leave its host. Kept
// across rooms; null uninstalls it.
void SetLeaveHandler(std::function<void()> leave);
// The player left the room from the screen: runs the leave handler, if any.
void Leave();
}  // namespace online_room
