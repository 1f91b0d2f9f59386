/*
 * Keeps one room for the whole process, in function-local statics made on first use. The leave
 * handler is stored apart from the room, so `Clear` resets players and flags but leaves the
 * handler installed.
 */
#include "ui/matchmaking/OnlineRoom.h"

#include <utility>

namespace online_room {
namespace {
struct Room {
    bool active = false, started = false;
    std::vector<OnlineRoomPlayer> players;
};
Room& TheRoom() {
    static Room room;
    return room;
}
std::function<void()>& LeaveHandler() {
    static std::function<void()> leave;
    return leave;
}
}  // namespace

void SetPlayers(std::vector<OnlineRoomPlayer> players) {
    TheRoom().active = true;
    TheRoom().players = std::move(players);
}
void SetStarted() {
    TheRoom().active = true;
    TheRoom().started = true;
}
void Clear() { TheRoom() = Room{}; }
bool Active() { return TheRoom().active; }
bool Started() { return TheRoom().started; }
const std::vector<OnlineRoomPlayer>& Players() { return TheRoom().players; }
void SetLeaveHandler(std::function<void()> leave) { LeaveHandler() = std::move(leave); }
void Leave() {
    // Calling an empty `std::function` would throw, hence the test.
    if (LeaveHandler()) LeaveHandler()();
}
}  // namespace online_room
