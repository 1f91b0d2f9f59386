// The online match's wire format: every message survives the trip, and the decoder refuses
// what a broken or hostile peer might send, saying why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/online/Protocol.h"

using namespace online;

namespace {

std::vector<std::uint8_t> Bytes(const Message& m) {
    std::vector<std::uint8_t> out;
    Encode(m, out);
    return out;
}

// Goes through bytes so that messages of different kinds can be compared alike. A refusal is
// recorded as a failure and gives an empty vector, so the caller's comparison fails as well.
std::vector<std::uint8_t> Reencoded(const std::vector<std::uint8_t>& bytes) {
    DecodeError error = DecodeError::None;
    const auto m = Decode(bytes, error);
    EXPECT_TRUE(m) << DecodeErrorName(error);
    return m ? Bytes(*m) : std::vector<std::uint8_t>{};
}

Snapshot ASnapshot() {
    Snapshot s;
    s.step = 4242;
    s.lastInputStep = 4240;
    s.clockTenths = 317;
    // A value whose bit is missing from the mask stays zero: it is not sent, so anything else
    // would be lost and the decoded characters would not equal these.
    s.characters = {{0, kHasPosition | kHasYaw | kHasFlags, -1234, 5678, 40000, kKiller},
                    {3, kHasFlags, 0, 0, 0, kCaught},
                    {4, kHasPosition, 12, -12, 0, 0},
                    {2, kHasPosition | kHasSpeed, 7, 8, 0, 0, 425}};
    return s;
}

}  // namespace

TEST(Protocol, EveryMessageDecodesToWhatWasSent) {
    const std::vector<Message> messages = {
        Hello{kProtocolVersion, "0.1.0", "小明", "CN"},
        Welcome{kProtocolVersion, "0.1.0", 3, 2, 17, 99},
        Refused{RefusalReason::VersionMismatch, "the host plays 0.1.0, you 0.2.0"},
        Roster{{{0, SeatKind::Remote, "Ann", "GB"}, {1, SeatKind::Ai, "Bo", "US"}, {4, SeatKind::HostPlayer, "", ""}}},
        Input{100, {{127, -127, kTap}, {0, 0, 0}, {-5, 9, PropButton(4)}}},
        ASnapshot(),
        Event{7, "[   12.30] AI1 caught"},
        Result{2700, true},
    };
    for (const Message& m : messages) {
        const auto bytes = Bytes(m);
        EXPECT_LE(bytes.size(), kMaxMessage);
        EXPECT_EQ(Reencoded(bytes), bytes) << "message kind " << m.index() + 1;
    }
    // Equal bytes would not show a field that Encode leaves out, since the second encoding lacks
    // it too. Comparing the decoded values does.
    DecodeError error = DecodeError::None;
    const auto snapshot = Decode(Bytes(ASnapshot()), error);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(std::get<Snapshot>(*snapshot).characters, ASnapshot().characters);
}

TEST(Protocol, ASnapshotCarriesOnlyTheFieldsThatChanged) {
    Snapshot all = ASnapshot(), flagsOnly = ASnapshot();
    // Only the masks change, so the encoder must go by them and not by the values. What both
    // snapshots carry cancels out: 18 - 4 = 14 bytes.
    for (CharacterState& c : flagsOnly.characters) c.fields = kHasFlags;
    // All: 7 bytes (position, heading, flags) + 1 (flags) + 4 (position) + 6 (position, speed);
    // flags only: 1 each.
    EXPECT_EQ(Bytes(all).size() - Bytes(flagsOnly).size(), 14u);
}

TEST(Protocol, TextsAreCutAtACharacterAndInputKeepsTheNewestSteps) {
    std::string longName;
    for (int i = 0; i < 30; ++i) longName += "夜";  // 90 bytes
    DecodeError error = DecodeError::None;
    // At three bytes a character, 16 make 48 bytes. A cut inside one would leave a broken
    // sequence, which Decode refuses as BadText.
    const auto hello = Decode(Bytes(Hello{kProtocolVersion, "0.1.0", longName, ""}), error);
    ASSERT_TRUE(hello) << DecodeErrorName(error);
    EXPECT_EQ(std::get<Hello>(*hello).name.size(), 48u) << "16 whole characters";

    // Steps 10 to 29. The newest 16 are 14 to 29, so firstStep must move up with the cut; the 99
    // marks the newest step.
    Input many{10, std::vector<StepInput>(20)};
    many.steps.back().x = 99;
    const auto input = Decode(Bytes(many), error);
    ASSERT_TRUE(input);
    EXPECT_EQ(std::get<Input>(*input).firstStep, 14u);
    EXPECT_EQ(std::get<Input>(*input).steps.size(), 16u);
    EXPECT_EQ(std::get<Input>(*input).steps.back().x, 99);
}

TEST(Protocol, RefusesWhatAHostilePeerSends) {
    auto snapshot = Bytes(ASnapshot());
    auto withByte = [](std::vector<std::uint8_t> b, std::size_t at, std::uint8_t v) {
        b[at] = v;
        return b;
    };
    auto hello = Bytes(Hello{kProtocolVersion, "0.1.0", "ann", ""});
    std::vector<std::uint8_t> controlName = hello;
    // Only the length of the empty last text follows the name, so this byte lies inside "ann".
    controlName[controlName.size() - 3] = 0x07;  // a bell in the name
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        DecodeError error;
    };
    // In a snapshot, byte 11 is the character count, 12 the first character's seat and 13 its
    // field mask. An event's last byte is the length of an empty text, or else its last letter:
    // 0xE5 there opens a three-byte sequence that never ends. The length 201 has nothing behind
    // it, yet must be reported as out of range, so the limit is checked before the text is read.
    const Case cases[] = {
        {"nothing", {}, DecodeError::Empty},
        {"an unknown kind", {0x42, 1, 2}, DecodeError::UnknownKind},
        {"a datagram too long for any path", std::vector<std::uint8_t>(kMaxMessage + 1, 6), DecodeError::Oversized},
        {"bytes after the message", [&] { auto b = snapshot; b.push_back(0); return b; }(), DecodeError::TrailingBytes},
        {"more characters than seats", withByte(snapshot, 11, 9), DecodeError::OutOfRange},
        {"a seat past the last", withByte(snapshot, 12, 5), DecodeError::OutOfRange},
        {"unknown state fields", withByte(snapshot, 13, 0xF0), DecodeError::OutOfRange},
        {"no input steps", Bytes(Input{5, {}}), DecodeError::OutOfRange},
        {"the wrong magic", withByte(hello, 1, 0), DecodeError::OutOfRange},
        {"a control character in a name", controlName, DecodeError::BadText},
        {"a cut UTF-8 sequence", [] { auto b = Bytes(Event{1, "ab"}); b.back() = 0xE5; return b; }(), DecodeError::BadText},
        {"a text longer than its field", [] { auto b = Bytes(Event{1, ""}); b.back() = 201; return b; }(), DecodeError::OutOfRange},
        {"a result that is neither", [] { auto b = Bytes(Result{1, true}); b.back() = 2; return b; }(), DecodeError::OutOfRange},
    };
    for (const Case& c : cases) {
        // Starts at None, so a refusal that gives no reason fails the comparison below.
        DecodeError error = DecodeError::None;
        EXPECT_FALSE(Decode(c.bytes, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what << ": " << DecodeErrorName(error);
    }
}

TEST(Protocol, EveryCutShortMessageIsRefused) {
    const auto bytes = Bytes(ASnapshot());
    // Stops one byte short of the whole message. The reason may vary with where the cut falls, so
    // it only has to be something other than None.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        DecodeError error = DecodeError::None;
        EXPECT_FALSE(Decode(std::span(bytes).first(n), error)) << n << " bytes";
        EXPECT_NE(error, DecodeError::None);
    }
}

TEST(Protocol, TheStepFilterDropsLateAndRepeatedDatagrams) {
    StepFilter filter;
    // The order matters, as one filter sees them all. Step 0 is accepted first, so "nothing yet"
    // must differ from "newest is 0". A jump from 6 to 100 is fine, and the refused 99 leaves the
    // newest at 100.
    const std::pair<std::uint32_t, bool> arrivals[] = {{0, true}, {5, true}, {3, false}, {5, false}, {6, true}, {100, true}, {99, false}};
    for (auto [step, accepted] : arrivals) EXPECT_EQ(filter.Accept(step), accepted) << "step " << step;
    EXPECT_EQ(filter.newest(), 100u);
}
