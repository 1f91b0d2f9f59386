/*
 * Builds json values by recursive descent over a single cursor, p_, which the methods of Reader
 * share. Each parsing method expects the cursor on the first character of its construct and, on
 * success, leaves it just past the last one. A false result travels straight up to Document with
 * no message and no rewinding. The two entry points then drop the partial value and give the whole
 * text to the library's parser, so refusing input here costs time but never decides that a file is
 * bad.
 */
#include "platform/data/JsonText.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/core/Utf8Append.h"

namespace engine::data {
namespace {

using Json = nlohmann::json;

// Deeper than this, the library's parser (which keeps its own stack) reads the file: ours
// recurses. Our deepest file nests 20 levels.
constexpr int kMaxDepth = 200;

// One pass over well-formed JSON into nlohmann's values; false at the first thing it does not
// take, leaving the file to the library's parser.
class Reader {
public:
    // Only pointers into the text are kept, so its characters must outlive the reader.
    Reader(std::string_view text, bool comments) : p_(text.data()), end_(text.data() + text.size()), comments_(comments) {}

    // The final comparison with the end refuses trailing text: "1 2" reads the 1, skips the blank
    // and stops at the 2.
    bool Document(Json& out) {
        if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) return false;  // a byte order mark
        return Space() && Value(out, 0) && Space() && p_ == end_;
    }

private:
    // The depth is the number of containers around the value. One inside 200 of them is still
    // read; one inside 201 is refused, which bounds the recursion.
    bool Value(Json& out, int depth) {
        if (p_ == end_ || depth > kMaxDepth) return false;
        switch (*p_) {
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't': return Word("true", out, Json(true));
            case 'f': return Word("false", out, Json(false));
            case 'n': return Word("null", out, Json(nullptr));
            // Any other character lands here too. Number refuses whatever does not begin with a
            // minus or a digit, which is also how the missing value in "[1,]" is caught.
            default: return Number(out);
        }
    }

    bool Object(Json& out, int depth) {
        ++p_;
        out = Json::object();
        // Filling the underlying map directly skips the type check json makes on each access. The
        // pointer is not null because the line above has just made the value an object.
        auto& members = *out.get_ptr<Json::object_t*>();
        if (!Space()) return false;
        if (Take('}')) return true;
        // One string serves all keys: the map may take its contents, and String clears it before
        // reading the next.
        std::string key;
        while (true) {
            if (p_ == end_ || *p_ != '"' || !String(key) || !Space() || !Take(':')) return false;
            // The last of two equal keys wins, as with the library.
            Json& value = members[std::move(key)];
            if (!Space() || !Value(value, depth) || !Space()) return false;
            if (Take('}')) return true;
            // After a comma the loop insists on a quote, so a trailing comma as in {"a":1,} is
            // refused.
            if (!Take(',') || !Space()) return false;
        }
    }

    bool Array(Json& out, int depth) {
        ++p_;
        out = Json::array();
        auto& items = *out.get_ptr<Json::array_t*>();
        if (!Space()) return false;
        if (Take(']')) return true;
        while (true) {
            // The new element is filled in place. Its reference stays good because this array
            // grows again only after Value has returned.
            if (!Value(items.emplace_back(), depth) || !Space()) return false;
            if (Take(']')) return true;
            if (!Take(',') || !Space()) return false;
        }
    }

    // Steps over `c` when it comes next.
    bool Take(char c) {
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }

    // The length is compared before the bytes so that memcmp cannot run past the end. What follows
    // the word is left to the caller: in "truex" the x is neither a comma, a closing bracket nor
    // the end.
    bool Word(const char* word, Json& out, Json value) {
        const std::size_t n = std::strlen(word);
        if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        out = std::move(value);
        return true;
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?; whole numbers stay whole (negative ones
    // signed, others unsigned) unless they do not fit 64 bits.
    bool Number(Json& out) {
        const char* start = p_;
        const bool negative = p_ != end_ && *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !Digit(*p_)) return false;
        // A leading zero ends the whole part, so in "012" the cursor stops at the 1 and the caller
        // refuses it as a missing separator.
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ != end_ && Digit(*p_)) ++p_;
        }
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            if (++p_ == end_ || !Digit(*p_)) return false;
            while (p_ != end_ && Digit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            if (++p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            while (p_ != end_ && Digit(*p_)) ++p_;
        }
        if (whole) {
            std::uint64_t magnitude = 0;
            // The minus is stepped over because from_chars takes no sign for an unsigned type;
            // "negative" adds 1 to the start.
            const auto [ptr, ec] = std::from_chars(start + negative, p_, magnitude);
            if (ec == std::errc{} && ptr == p_) {
                if (!negative) {
                    out = magnitude;
                    return true;
                }
                // The limit is 2^63, one more than the largest signed value, so that the lowest
                // 64-bit integer stays whole.
                if (magnitude <= std::uint64_t{1} << 63) {
                    // Unsigned subtraction wraps without overflow: for -5 it gives 2^64 - 5, which
                    // converts to -5. Negating a signed value would overflow at 2^63.
                    out = static_cast<std::int64_t>(0 - magnitude);
                    return true;
                }
            }
            // Past 64 bits the library reads it as a floating number; so do we.
        }
        double value = 0;
        // Unlike the unsigned read, this one takes the minus itself, and a dot is the decimal
        // point whatever the locale.
        const auto [ptr, ec] = std::from_chars(start, p_, value);
        if (ec != std::errc{} || ptr != p_) return false;  // out of range: the library says how
        out = value;
        return true;
    }

    // The default range is that of any continuation byte; Utf8 narrows it for the second byte
    // after certain lead bytes.
    static bool Continuation(unsigned char c, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return c >= lo && c <= hi;
    }

    // One well-formed UTF-8 sequence that starts with the byte at p_ (>= 0x80), copied.
    bool Utf8(std::string& out) {
        const auto* b = reinterpret_cast<const unsigned char*>(p_);
        const std::size_t left = static_cast<std::size_t>(end_ - p_);
        std::size_t n = 0;
        // Two-byte sequences start at C2, since C0 and C1 could only encode ASCII in overlong
        // form.
        if (b[0] >= 0xC2 && b[0] <= 0xDF) {
            n = left >= 2 && Continuation(b[1]) ? 2 : 0;
        } else if (b[0] >= 0xE0 && b[0] <= 0xEF) {
            // After E0 a second byte below A0 would be an overlong form; after ED one above 9F
            // would encode a surrogate.
            const unsigned char lo = b[0] == 0xE0 ? 0xA0 : 0x80, hi = b[0] == 0xED ? 0x9F : 0xBF;
            n = left >= 3 && Continuation(b[1], lo, hi) && Continuation(b[2]) ? 3 : 0;
        } else if (b[0] >= 0xF0 && b[0] <= 0xF4) {
            // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
            // U+10FFFF.
            const unsigned char lo = b[0] == 0xF0 ? 0x90 : 0x80, hi = b[0] == 0xF4 ? 0x8F : 0xBF;
            n = left >= 4 && Continuation(b[1], lo, hi) && Continuation(b[2]) && Continuation(b[3]) ? 4 : 0;
        }
        if (n == 0) return false;
        out.append(p_, n);
        p_ += n;
        return true;
    }

    // Reads exactly four hex digits, in either case, and steps past them: "00e9" gives 0 * 16 + 0,
    // then 0, 14 and 14 * 16 + 9 = 233.
    bool Hex4(unsigned& code) {
        if (end_ - p_ < 4) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            const int digit = Digit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (digit < 0) return false;
            code = code * 16 + static_cast<unsigned>(digit);
        }
        return true;
    }

    // After "\u": one code point, a surrogate pair joined, as UTF-8.
    bool Escaped(std::string& out) {
        unsigned code = 0;
        if (!Hex4(code)) return false;
        // A low surrogate is valid only as the second half of a pair, which is read below.
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            // Each half carries ten bits. For D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, code);
        return true;
    }

    // At the opening quote; plain runs are copied whole.
    bool String(std::string& out) {
        out.clear();
        ++p_;
        while (true) {
            // Each turn copies one run of plain ASCII, then deals with the byte that stopped it:
            // the closing quote, a UTF-8 sequence or an escape.
            const char* run = p_;
            while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
                   static_cast<unsigned char>(*p_) < 0x80)
                ++p_;
            out.append(run, static_cast<std::size_t>(p_ - run));
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return false;  // a control character must be escaped
            if (c >= 0x80) {
                if (!Utf8(out)) return false;
                continue;
            }
            // Steps over the backslash; text that ends right after it is refused before the switch
            // reads a character.
            if (++p_ == end_) return false;
            switch (*p_++) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u':
                    if (!Escaped(out)) return false;
                    break;
                default: return false;
            }
        }
    }

    // Blanks, and comments where the file may have them; false on a comment left open.
    bool Space() {
        // Finding nothing to skip is a success. When comments are off, a slash also ends the
        // skipping, and the caller then refuses it as an unexpected character.
        while (p_ != end_) {
            const char c = *p_;
            if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
                ++p_;
            } else if (c == '/' && comments_ && end_ - p_ >= 2 && p_[1] == '/') {
                while (p_ != end_ && *p_ != '\n' && *p_ != '\r') ++p_;
            } else if (c == '/' && comments_ && end_ - p_ >= 2 && p_[1] == '*') {
                const char* close = nullptr;
                for (const char* q = p_ + 2; q + 1 < end_; ++q)
                    if (q[0] == '*' && q[1] == '/') {
                        close = q;
                        break;
                    }
                if (!close) return false;
                p_ = close + 2;
            } else {
                return true;
            }
        }
        return true;
    }

    const char* p_;
    const char* end_;
    bool comments_;
};

}  // namespace

nlohmann::json ParseJson(std::string_view text, bool ignoreComments) {
    Json out;
    if (Reader(text, ignoreComments).Document(out)) return out;
    return Json::parse(text, nullptr, /*allow_exceptions=*/true, ignoreComments);
}

// Comments are not accepted here, and callers must test the result with is_discarded() before
// using it.
nlohmann::json ParseJsonOrDiscard(std::string_view text) {
    Json out;
    if (Reader(text, false).Document(out)) return out;
    return Json::parse(text, nullptr, /*allow_exceptions=*/false);
}

}  // namespace engine::data
