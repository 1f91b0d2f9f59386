#pragma once
// The host's rooms: one plays in the host's own process; several play in processes of their
// own, forked from the host, which keeps the network and hands each room its players' traffic
// (a room's match keeps process-wide state, so two never share a process).
#include <cstdint>
#include <memory>

#include "app/online/OnlineMatch.h"
#include "platform/net/NetEndpoint.h"

// Plays one room: with `endpoint` null it listens itself (and prints where).
int PlayRoom(const HostOptions& options, std::unique_ptr<engine::net::NetEndpoint> endpoint, int room);
// Holds the network for `options.rooms` room processes until each has played (or for ever
// with `options.serve`, a new room replacing each that ends).
int RunRooms(const HostOptions& options);
void PrintListening(const HostOptions& options, std::uint16_t port);
