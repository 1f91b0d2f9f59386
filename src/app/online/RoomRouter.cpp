// The host's network for rooms in processes of their own: each new peer goes to the first
// room that still takes players; datagrams go between the peers and their room's process.
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <unordered_map>
#include <vector>

#include "app/online/Protocol.h"
#include "app/online/Rooms.h"
#include "platform/net/RoomPipe.h"

namespace {

using engine::net::NetEvent;
using engine::net::NetEventType;
using engine::net::PeerId;
using engine::net::PipeFrame;
using engine::net::PipeMessage;

constexpr int kExitCannotStart = 3;
constexpr int kRoomSeats = 4;

// The parent's record of one room process; its index in rooms_ equals its id, which the lookups
// through roomOf_ rely on.
struct Room {
    int id = 0;
    pid_t pid = -1;
    std::unique_ptr<engine::net::RoomPipe> pipe;
    int peers = 0;
    // Cleared by the room's Closed frame, and true again only in the fresh Room that Spawn writes.
    bool open = true;  // takes new players
    bool done = false;
};

class Router {
public:
    explicit Router(const HostOptions& options) : options_(options) {}

    int Run() {
        std::string error;
        // The limit asked for is 8 above the seats, 20 for 3 rooms: a peer has to be connected
        // before RefuseFull can tell it why it is turned away.
        endpoint_ = engine::net::Listen({options_.bind, options_.port}, options_.rooms * kRoomSeats + 8, error);
        if (!endpoint_) {
            std::fprintf(stderr, "nightchase: %s\n", error.c_str());
            return kExitCannotStart;
        }
        PrintListening(options_, endpoint_->LocalPort());
        // Sized once, before the first fork: rooms_ never grows afterwards, so the Room references
        // and pointers used below stay valid.
        rooms_.resize(static_cast<std::size_t>(options_.rooms));
        for (int i = 0; i < options_.rooms; ++i)
            if (!Spawn(i, rooms_[static_cast<std::size_t>(i)])) return kExitCannotStart;
        while (Playing()) {
            NetEvent e;
            if (endpoint_->Poll(e, 2)) FromNetwork(e);
            for (Room& r : rooms_) FromRoom(r);
        }
        endpoint_->Flush();
        return 0;
    }

private:
    bool Spawn(int id, Room& into) {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return false;
        // fork copies unflushed stdio buffers: without this, text still waiting in stdout could be
        // printed by parent and child alike.
        std::fflush(stdout);
        const pid_t pid = ::fork();
        if (pid < 0) return false;
        if (pid == 0) {
            // The room: the network's sockets stay the parent's; this process only ever
            // talks through its end of the pair, and leaves without the parent's teardown.
            ::close(fds[0]);
            HostOptions room = options_;
            // Each room gets its own seed: with seed 100, room 2 plays 102.
            room.seed = options_.seed + static_cast<std::uint32_t>(id);
            const int status = PlayRoom(room, engine::net::EndpointOverPipe(fds[1], endpoint_->LocalPort()), id);
            // _exit skips the stdio flush, so the room's buffered output would be lost without
            // this.
            std::fflush(stdout);
            ::_exit(status);
        }
        ::close(fds[1]);
        // Resets done, open and peers when an ended room is replaced; `id` came by value, so
        // wiping the Room it was read from does not change it.
        into = Room{};
        into.id = id;
        into.pid = pid;
        into.pipe = std::make_unique<engine::net::RoomPipe>(fds[0]);
        return true;
    }

    bool Playing() {
        for (Room& r : rooms_)
            if (!r.done) return true;
        return false;
    }

    void FromNetwork(const NetEvent& e) {
        if (e.type == NetEventType::Connected) {
            Room* room = OpenRoom();
            if (!room) return RefuseFull(e.peer);
            roomOf_[e.peer] = room->id;
            ++room->peers;
            const std::string name = endpoint_->PeerName(e.peer);
            room->pipe->Write({PipeFrame::Connected, e.peer, 0, false, 0, {name.begin(), name.end()}});
            return;
        }
        auto it = roomOf_.find(e.peer);
        // Refused peers never enter roomOf_, so whatever else arrives from them is dropped here.
        if (it == roomOf_.end()) return;
        Room& room = rooms_[static_cast<std::size_t>(it->second)];
        if (e.type == NetEventType::Disconnected) {
            room.pipe->Write({PipeFrame::Disconnected, e.peer, 0, false, 0, {}});
            --room.peers;
            roomOf_.erase(it);
            return;
        }
        room.pipe->Write({PipeFrame::Received, e.peer, static_cast<std::uint8_t>(e.channel), false, 0, e.data});
    }

    void FromRoom(Room& room) {
        if (room.done) return;
        PipeMessage m;
        while (room.pipe->Read(m)) {
            switch (m.frame) {
                case PipeFrame::Send:
                    endpoint_->Send(m.peer, m.channel, m.data, m.reliable ? engine::net::Delivery::Reliable : engine::net::Delivery::Unreliable);
                    break;
                case PipeFrame::Disconnect: endpoint_->Disconnect(m.peer); break;
                case PipeFrame::Timeout: endpoint_->SetPeerTimeout(m.peer, static_cast<int>(m.value)); break;
                case PipeFrame::Closed: room.open = false; break;
                default: break;
            }
        }
        // Looked at after the read loop, so the frames read in this call are passed on before the
        // room is taken for ended.
        if (!room.pipe->closed()) return;
        int status = 0;
        ::waitpid(room.pid, &status, 0);
        room.done = true;
        for (auto& [peer, id] : roomOf_)
            if (id == room.id) endpoint_->Disconnect(peer);
        if (options_.serve) Spawn(room.id, room);  // a fresh room in its place
    }

    // First fit by id: with 4, 2 and 0 peers in three open rooms, the newcomer goes to room 1, so
    // a started room fills before an empty one is used.
    Room* OpenRoom() {
        for (Room& r : rooms_)
            if (!r.done && r.open && r.peers < kRoomSeats) return &r;
        return nullptr;
    }

    void RefuseFull(PeerId peer) {
        std::vector<std::uint8_t> bytes;
        online::Encode(online::Refused{online::RefusalReason::RoomsFull, "every room is full or playing"}, bytes);
        endpoint_->Send(peer, 0, bytes, engine::net::Delivery::Reliable);
        // Flushed before the disconnect, so that the refusal goes out while the peer is still
        // connected.
        endpoint_->Flush();
        endpoint_->Disconnect(peer);
    }

    HostOptions options_;
    std::unique_ptr<engine::net::NetEndpoint> endpoint_;
    std::vector<Room> rooms_;
    std::unordered_map<PeerId, int> roomOf_;
};

}  // namespace

// Returns 3 when listening or a first room fails at the start, else 0 once every room is done;
// forked children leave through _exit and never get back here.
int RunRooms(const HostOptions& options) {
    Router router(options);
    return router.Run();
}
