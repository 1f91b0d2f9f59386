#pragma once
// The online match's messages and their binary form: little-endian integers, texts as a
// length byte and UTF-8 bytes, one message per datagram, its kind in the first byte. Per-step
// traffic (input, snapshots) carries numbers only; texts travel on the reliable channel when
// something happens. The decoder refuses anything malformed, oversized or out of range, and a
// `StepFilter` drops per-step datagrams that arrive after a newer one.
//
// Version 2 (the characters' speed joined the snapshots). A host and a client speak only when their protocol versions and game versions
// agree; the Hello and Welcome carry both.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace online {

inline constexpr std::uint32_t kMagic = 0x5448434E;  // "NCHT"
inline constexpr std::uint16_t kProtocolVersion = 2;
inline constexpr std::size_t kMaxText = 200;         // bytes of a text field
inline constexpr std::size_t kMaxName = 48;          // bytes of a player's name (16 characters of CJK)
inline constexpr int kMaxSeats = 5;                  // one killer and four survivors
inline constexpr int kMaxInputSteps = 16;            // steps of input one datagram repeats
inline constexpr std::size_t kMaxMessage = 1200;     // a datagram on any path

enum class Kind : std::uint8_t { Hello = 1, Welcome, Refused, Roster, Input, Snapshot, Event, Result };

struct Hello {
    std::uint16_t protocol = kProtocolVersion;
    std::string gameVersion, name, flag;  // flag: a two-letter country code or ""
};
struct Welcome {
    std::uint16_t protocol = kProtocolVersion;
    std::string gameVersion;
    std::uint8_t room = 0, seat = 0;
    std::uint16_t level = 1;
    std::uint32_t seed = 1;
};
enum class RefusalReason : std::uint8_t { VersionMismatch = 1, RoomsFull, BadHello };
struct Refused {
    RefusalReason reason = RefusalReason::BadHello;
    std::string message;
};
enum class SeatKind : std::uint8_t { Ai = 0, Remote, HostPlayer };
struct SeatInfo {
    std::uint8_t seat = 0;
    SeatKind kind = SeatKind::Ai;
    std::string name, flag;
};
struct Roster {
    std::vector<SeatInfo> seats;  // at most kMaxSeats
};
// One step's stick and buttons: the stick as -127..127 on each axis (x right, y up the screen).
struct StepInput {
    std::int8_t x = 0, y = 0;
    std::uint8_t buttons = 0;  // kTap and the prop buttons' bits
    bool operator==(const StepInput&) const = default;
};
inline constexpr std::uint8_t kTap = 1;
inline constexpr std::uint8_t PropButton(int index) { return static_cast<std::uint8_t>(2u << index); }  // index 0..4
// The input of steps firstStep .. firstStep + steps.size() - 1: the newest last, the older
// ones repeated so that one lost datagram loses nothing.
struct Input {
    std::uint32_t firstStep = 0;
    std::vector<StepInput> steps;  // 1 .. kMaxInputSteps
};
// What changed of one character since the snapshot the client last acknowledged.
struct CharacterState {
    std::uint8_t seat = 0;
    std::uint8_t fields = 0;        // which of the members below are present
    std::int16_t x = 0, z = 0;      // position in centimetres
    std::uint16_t yaw = 0;          // heading, 65536 to a turn
    std::uint8_t flags = 0;         // kKiller, kCaught, kEscaped, ...
    std::uint16_t speed = 0;        // cm/s the host walks it at now by its input; 0 while it cannot move
    bool operator==(const CharacterState&) const = default;
};
inline constexpr std::uint8_t kHasPosition = 1, kHasYaw = 2, kHasFlags = 4, kHasSpeed = 8;
inline constexpr std::uint8_t kKiller = 1, kCaught = 2, kEscaped = 4, kVisible = 8;
struct Snapshot {
    std::uint32_t step = 0;
    std::uint32_t lastInputStep = 0;  // the newest input step the host has applied for this client
    std::uint16_t clockTenths = 0;    // the match clock's seconds left, in tenths
    std::vector<CharacterState> characters;  // at most kMaxSeats
};
// A timeline line of the host's match, as it happened.
struct Event {
    std::uint32_t step = 0;
    std::string line;
};
struct Result {
    std::uint32_t step = 0;
    bool survivorsWon = false;
};

using Message = std::variant<Hello, Welcome, Refused, Roster, Input, Snapshot, Event, Result>;

// Appends the message's bytes to `out` (cleared first). Texts longer than their limit are cut
// at a character boundary.
void Encode(const Message& message, std::vector<std::uint8_t>& out);

enum class DecodeError { None, Empty, UnknownKind, Truncated, TrailingBytes, Oversized, OutOfRange, BadText };
const char* DecodeErrorName(DecodeError error);

// The message in `bytes`, or nothing with the reason in `error`.
std::optional<Message> Decode(std::span<const std::uint8_t> bytes, DecodeError& error);

// Per-step datagrams (input, snapshots) come unordered over UDP: keeps the newest step seen and
// refuses what is older or a repeat.
class StepFilter {
public:
    bool Accept(std::uint32_t step) {
        if (seen_ && step <= newest_) return false;
        seen_ = true;
        newest_ = step;
        return true;
    }
    std::uint32_t newest() const { return newest_; }

private:
    bool seen_ = false;
    std::uint32_t newest_ = 0;
};

// Datagrams refused, by reason: logged by the host and the clients when they end.
struct PacketCounts {
    std::uint64_t accepted = 0, malformed = 0, oversized = 0, outOfOrder = 0;
    std::string Describe() const;
};

}  // namespace online
