/*
 * Turns online messages into bytes and back, with low bytes first and a length byte before each
 * text. Encode writes a kind byte and lets the matching Put write the fields; Decode chooses the
 * type by that byte, and Read runs its Get over the rest. Each Put and Get pair must keep the same
 * fields, order and limits. Writing cuts what is too long, while reading rejects it and reports
 * the first error, so a message is decoded whole or not at all.
 */
#include "app/online/Protocol.h"

#include <type_traits>

namespace online {
namespace {

// Empties the caller's vector and then appends to it, so one buffer can serve message after
// message. It keeps a reference, so the vector must outlive it.
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) { out_.clear(); }
    void U8(std::uint8_t v) { out_.push_back(v); }
    // The low byte goes first whatever the machine: 0x1234 is written as 34 12.
    void U16(std::uint16_t v) {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    void I8(std::int8_t v) { U8(static_cast<std::uint8_t>(v)); }
    void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
    void Text(const std::string& s, std::size_t limit) {
        // The cut backs up while the first byte left out is a continuation byte. With a limit of
        // 4, "abc" and a two-byte character would be split after its first byte, so n drops to 3
        // and "abc" is written. Limits must stay within 255 to fit the length byte.
        std::size_t n = std::min(s.size(), limit);
        while (n > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;  // whole characters
        U8(static_cast<std::uint8_t>(n));
        out_.insert(out_.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    }

private:
    std::vector<std::uint8_t>& out_;
};

// Walks over the bytes without copying them, checking the remaining length before each read. A
// read that fails returns false, which stops the caller's chain of reads.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
    bool U8(std::uint8_t& v) {
        if (pos_ + 1 > in_.size()) return Fail(DecodeError::Truncated);
        v = in_[pos_++];
        return true;
    }
    bool U16(std::uint16_t& v) {
        std::uint8_t lo = 0, hi = 0;
        if (!U8(lo) || !U8(hi)) return false;
        v = static_cast<std::uint16_t>(lo | (hi << 8));
        return true;
    }
    bool U32(std::uint32_t& v) {
        std::uint16_t lo = 0, hi = 0;
        if (!U16(lo) || !U16(hi)) return false;
        v = static_cast<std::uint32_t>(lo) | (static_cast<std::uint32_t>(hi) << 16);
        return true;
    }
    bool I8(std::int8_t& v) {
        std::uint8_t u = 0;
        if (!U8(u)) return false;
        v = static_cast<std::int8_t>(u);
        return true;
    }
    bool I16(std::int16_t& v) {
        std::uint16_t u = 0;
        if (!U16(u)) return false;
        v = static_cast<std::int16_t>(u);
        return true;
    }
    // A text of at most `limit` bytes of valid UTF-8 without control characters.
    bool Text(std::string& s, std::size_t limit) {
        std::uint8_t n = 0;
        if (!U8(n)) return false;
        if (n > limit) return Fail(DecodeError::OutOfRange);
        if (pos_ + n > in_.size()) return Fail(DecodeError::Truncated);
        s.assign(reinterpret_cast<const char*>(in_.data() + pos_), n);
        pos_ += n;
        if (!CleanUtf8(s)) return Fail(DecodeError::BadText);
        return true;
    }
    // Checks a list's length before the caller resizes to it, so a message cannot ask for more
    // entries than the protocol allows.
    bool Count(std::uint8_t& n, int min, int max) {
        if (!U8(n)) return false;
        if (n < min || n > max) return Fail(DecodeError::OutOfRange);
        return true;
    }
    // Keeps the first error, which is the cause, and returns false so that callers can return it
    // directly or put it at the end of a condition.
    bool Fail(DecodeError e) {
        if (error_ == DecodeError::None) error_ = e;
        return false;
    }
    bool AtEnd() const { return pos_ == in_.size(); }
    DecodeError error() const { return error_; }

private:
    static bool CleanUtf8(const std::string& s) {
        for (std::size_t i = 0; i < s.size();) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (c < 0x20 || c == 0x7F) return false;
            // The lead byte tells how many bytes follow: E6 88 BF gives 2, both of the following
            // must begin with the bits 10, and i then moves on by 3.
            const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
            // A stray continuation byte gives -1. C0 and C1 are refused because they could only
            // begin an overlong form of an ASCII character, which would get a control character
            // past the test above.
            if (extra < 0 || (extra == 1 && c < 0xC2)) return false;
            if (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size()) return false;  // cut short
            for (int k = 1; k <= extra; ++k)
                if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) return false;
            i += static_cast<std::size_t>(extra) + 1;
        }
        return true;
    }

    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    DecodeError error_ = DecodeError::None;
};

// ---- encoding, one function per message ----

void Put(Writer& w, const Hello& m) {
    w.U32(kMagic);
    w.U16(m.protocol);
    w.Text(m.gameVersion, 32);
    w.Text(m.name, kMaxName);
    w.Text(m.flag, 2);
}
void Put(Writer& w, const Welcome& m) {
    w.U16(m.protocol);
    w.Text(m.gameVersion, 32);
    w.U8(m.room);
    w.U8(m.seat);
    w.U16(m.level);
    w.U32(m.seed);
}
void Put(Writer& w, const Refused& m) {
    w.U8(static_cast<std::uint8_t>(m.reason));
    w.Text(m.message, kMaxText);
}
void Put(Writer& w, const Roster& m) {
    const std::size_t n = std::min<std::size_t>(m.seats.size(), kMaxSeats);
    w.U8(static_cast<std::uint8_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        w.U8(m.seats[i].seat);
        w.U8(static_cast<std::uint8_t>(m.seats[i].kind));
        w.Text(m.seats[i].name, kMaxName);
        w.Text(m.seats[i].flag, 2);
    }
}
void Put(Writer& w, const Input& m) {
    const std::size_t n = std::min<std::size_t>(m.steps.size(), kMaxInputSteps);
    // When steps are dropped from the front, firstStep moves up by as many. If the limit were 8,
    // ten steps from 100 on would go out as eight from 102 on.
    w.U32(m.firstStep + static_cast<std::uint32_t>(m.steps.size() - n));  // the newest steps stay
    w.U8(static_cast<std::uint8_t>(n));
    for (std::size_t i = m.steps.size() - n; i < m.steps.size(); ++i) {
        w.I8(m.steps[i].x);
        w.I8(m.steps[i].y);
        w.U8(m.steps[i].buttons);
    }
}
void Put(Writer& w, const Snapshot& m) {
    w.U32(m.step);
    w.U32(m.lastInputStep);
    w.U16(m.clockTenths);
    const std::size_t n = std::min<std::size_t>(m.characters.size(), kMaxSeats);
    w.U8(static_cast<std::uint8_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        const CharacterState& c = m.characters[i];
        w.U8(c.seat);
        // The mask comes before the values, since it tells the reader which of them follow. A
        // character that has only turned takes four bytes: seat, mask and a two-byte yaw.
        w.U8(c.fields);
        if (c.fields & kHasPosition) {
            w.I16(c.x);
            w.I16(c.z);
        }
        if (c.fields & kHasYaw) w.U16(c.yaw);
        if (c.fields & kHasFlags) w.U8(c.flags);
        if (c.fields & kHasSpeed) w.U16(c.speed);
    }
}
void Put(Writer& w, const Event& m) {
    w.U32(m.step);
    w.Text(m.line, kMaxText);
}
void Put(Writer& w, const Result& m) {
    w.U32(m.step);
    w.U8(m.survivorsWon ? 1 : 0);
}

// ---- decoding ----

bool Get(Reader& r, Hello& m) {
    std::uint32_t magic = 0;
    if (!r.U32(magic) || !r.U16(m.protocol)) return false;
    // Tested before any text is read, so bytes that are not this game's greeting fail here.
    if (magic != kMagic) return r.Fail(DecodeError::OutOfRange);
    // Another protocol version decodes as far as its game version, so that the refusal names it.
    return r.Text(m.gameVersion, 32) && r.Text(m.name, kMaxName) && r.Text(m.flag, 2);
}
bool Get(Reader& r, Welcome& m) {
    return r.U16(m.protocol) && r.Text(m.gameVersion, 32) && r.U8(m.room) && r.U8(m.seat) && r.U16(m.level) &&
           r.U32(m.seed) && (m.seat < kMaxSeats || r.Fail(DecodeError::OutOfRange));
}
bool Get(Reader& r, Refused& m) {
    std::uint8_t reason = 0;
    if (!r.U8(reason) || !r.Text(m.message, kMaxText)) return false;
    // The range is checked before the cast, so no other number gets into the enum.
    if (reason < 1 || reason > 3) return r.Fail(DecodeError::OutOfRange);
    m.reason = static_cast<RefusalReason>(reason);
    return true;
}
bool Get(Reader& r, Roster& m) {
    std::uint8_t n = 0;
    if (!r.Count(n, 0, kMaxSeats)) return false;
    m.seats.resize(n);
    for (SeatInfo& s : m.seats) {
        std::uint8_t kind = 0;
        if (!r.U8(s.seat) || !r.U8(kind) || !r.Text(s.name, kMaxName) || !r.Text(s.flag, 2)) return false;
        if (s.seat >= kMaxSeats || kind > 2) return r.Fail(DecodeError::OutOfRange);
        s.kind = static_cast<SeatKind>(kind);
    }
    return true;
}
// At least one step is required; the host relies on that when it works out the number of the
// newest step.
bool Get(Reader& r, Input& m) {
    std::uint8_t n = 0;
    if (!r.U32(m.firstStep) || !r.Count(n, 1, kMaxInputSteps)) return false;
    m.steps.resize(n);
    for (StepInput& s : m.steps)
        if (!r.I8(s.x) || !r.I8(s.y) || !r.U8(s.buttons)) return false;
    return true;
}
bool Get(Reader& r, Snapshot& m) {
    std::uint8_t n = 0;
    if (!r.U32(m.step) || !r.U32(m.lastInputStep) || !r.U16(m.clockTenths) || !r.Count(n, 0, kMaxSeats)) return false;
    m.characters.resize(n);
    for (CharacterState& c : m.characters) {
        if (!r.U8(c.seat) || !r.U8(c.fields)) return false;
        // An unknown bit is refused because the reader could not know how many bytes belong to it,
        // and everything after it would be misread.
        if (c.seat >= kMaxSeats || (c.fields & ~(kHasPosition | kHasYaw | kHasFlags | kHasSpeed))) return r.Fail(DecodeError::OutOfRange);
        // A value whose bit is clear is not in the message, so whoever uses the state must look at
        // fields before taking a value from it.
        if ((c.fields & kHasPosition) && !(r.I16(c.x) && r.I16(c.z))) return false;
        if ((c.fields & kHasYaw) && !r.U16(c.yaw)) return false;
        if ((c.fields & kHasFlags) && !r.U8(c.flags)) return false;
        if ((c.fields & kHasSpeed) && !r.U16(c.speed)) return false;
    }
    return true;
}
bool Get(Reader& r, Event& m) { return r.U32(m.step) && r.Text(m.line, kMaxText); }
bool Get(Reader& r, Result& m) {
    std::uint8_t won = 0;
    if (!r.U32(m.step) || !r.U8(won)) return false;
    if (won > 1) return r.Fail(DecodeError::OutOfRange);
    m.survivorsWon = won == 1;
    return true;
}

// Requires Get to succeed and to use up every byte. Bytes left over mean that the two sides do not
// agree on the layout, so the message is dropped even though its fields could be read.
template <class T>
std::optional<Message> Read(Reader& r, DecodeError& error) {
    T m;
    if (!Get(r, m)) {
        error = r.error();
        return std::nullopt;
    }
    if (!r.AtEnd()) {
        error = DecodeError::TrailingBytes;
        return std::nullopt;
    }
    return Message{std::move(m)};
}

}  // namespace

void Encode(const Message& message, std::vector<std::uint8_t>& out) {
    Writer w(out);
    // The kind is the alternative's place in the variant plus one, and Decode reads it back as a
    // Kind. The order of the variant and the values of Kind must therefore change together.
    w.U8(static_cast<std::uint8_t>(message.index() + 1));
    std::visit([&w](const auto& m) { Put(w, m); }, message);
}

const char* DecodeErrorName(DecodeError error) {
    switch (error) {
        case DecodeError::None: return "none";
        case DecodeError::Empty: return "empty";
        case DecodeError::UnknownKind: return "unknown kind";
        case DecodeError::Truncated: return "truncated";
        case DecodeError::TrailingBytes: return "trailing bytes";
        case DecodeError::Oversized: return "oversized";
        case DecodeError::OutOfRange: return "out of range";
        case DecodeError::BadText: return "bad text";
    }
    // Reached only by a value that is none of the named errors.
    return "?";
}

std::optional<Message> Decode(std::span<const std::uint8_t> bytes, DecodeError& error) {
    error = DecodeError::None;
    if (bytes.empty()) {
        error = DecodeError::Empty;
        return std::nullopt;
    }
    if (bytes.size() > kMaxMessage) {
        error = DecodeError::Oversized;
        return std::nullopt;
    }
    // Skipping the kind byte is valid because an empty message has already been turned away.
    Reader r(bytes.subspan(1));
    switch (static_cast<Kind>(bytes[0])) {
        case Kind::Hello: return Read<Hello>(r, error);
        case Kind::Welcome: return Read<Welcome>(r, error);
        case Kind::Refused: return Read<Refused>(r, error);
        case Kind::Roster: return Read<Roster>(r, error);
        case Kind::Input: return Read<Input>(r, error);
        case Kind::Snapshot: return Read<Snapshot>(r, error);
        case Kind::Event: return Read<Event>(r, error);
        case Kind::Result: return Read<Result>(r, error);
    }
    // Reached when the first byte matches none of the kinds above.
    error = DecodeError::UnknownKind;
    return std::nullopt;
}

std::string PacketCounts::Describe() const {
    return std::to_string(accepted) + " accepted, " + std::to_string(malformed) + " malformed, " + std::to_string(oversized) +
           " oversized, " + std::to_string(outOfOrder) + " out of order";
}

}  // namespace online
