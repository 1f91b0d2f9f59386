#include "progression/levels/LevelMapJson.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr std::size_t kInlineWidth = 100;

// How many characters `c` takes inside a JSON string: the quote and the backslash are escaped
// with a backslash, control characters as \u00XX.
std::size_t EscapedWidth(char c) {
    if (c == '"' || c == '\\') return 2;
    return static_cast<unsigned char>(c) < 0x20 ? 6 : 1;
}

std::string Escaped(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        const std::size_t width = EscapedWidth(c);
        if (width == 2) {
            out += '\\';
            out += c;
        } else if (width == 6) {
            char code[8];
            std::snprintf(code, sizeof(code), "\\u%04x", c);
            out += code;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The length of Escaped(s).
std::size_t EscapedLength(const std::string& s) {
    std::size_t n = 2;
    for (char c : s) n += EscapedWidth(c);
    return n;
}

// Whole numbers print in full ("1000000", never "1e+06", which the scene loader would read
// as a fraction where a whole number is expected); fractions keep six significant digits.
std::string NumberText(double n) {
    // Negative zero ends here too; "%.0f" would print it as "-0".
    if (std::fabs(n) < 5e-7) return "0";
    char text[32];
    if (n == std::trunc(n) && std::fabs(n) < 1e15)
        std::snprintf(text, sizeof(text), "%.0f", n);
    else
        std::snprintf(text, sizeof(text), "%.6g", n);
    return text;
}

}  // namespace

LevelJson LevelJson::Vec(float x, float y, float z) { return Numbers({x, y, z}); }

LevelJson LevelJson::Numbers(std::initializer_list<float> values) {
    LevelJson a = Array();
    for (float v : values) a.Add(v);
    return a;
}

LevelJson& LevelJson::Set(const std::string& key, LevelJson value) {
    // A replaced value keeps its first position: setting a, b and then a again still prints a
    // before b.
    for (auto& [k, v] : members_)
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    members_.emplace_back(key, std::move(value));
    return *this;
}

LevelJson& LevelJson::Add(LevelJson value) {
    items_.push_back(std::move(value));
    return *this;
}

std::string LevelJson::Inline() const {
    switch (kind_) {
        case Kind::Null: return "null";
        case Kind::Bool: return bool_ ? "true" : "false";
        case Kind::Number: return NumberText(number_);
        case Kind::String: return Escaped(string_);
        case Kind::Array: {
            std::string out = "[";
            for (std::size_t i = 0; i < items_.size(); ++i) out += (i ? ", " : "") + items_[i].Inline();
            return out + "]";
        }
        case Kind::Object: {
            std::string out = "{";
            for (std::size_t i = 0; i < members_.size(); ++i)
                out += (i ? ", " : "") + Escaped(members_[i].first) + ": " + members_[i].second.Inline();
            return out + "}";
        }
    }
    return "null";
}

std::size_t LevelJson::InlineLength(std::size_t limit) const {
    const bool array = kind_ == Kind::Array;
    switch (kind_) {
        case Kind::Null: return 4;
        case Kind::Bool: return bool_ ? 4 : 5;
        case Kind::Number: return NumberText(number_).size();
        case Kind::String: return EscapedLength(string_);
        case Kind::Array:
        case Kind::Object: {
            const std::size_t count = array ? items_.size() : members_.size();
            std::size_t n = 2;  // the brackets
            for (std::size_t i = 0; i < count && n <= limit; ++i) {
                if (i) n += 2;  // ", "
                if (!array) n += EscapedLength(members_[i].first) + 2;  // the key and ": "
                if (n > limit) break;
                n += (array ? items_[i] : members_[i].second).InlineLength(limit - n);
            }
            return n <= limit ? n : limit + 1;
        }
    }
    return 4;
}

// Whether a part fits on its line is decided by its length alone, counted no further than the
// room left: rendering every part inline to measure it cost time in proportion to the depth
// times the size (close to a million instructions for the skin record).
void LevelJson::PrintTo(std::string& out, int indent) const {
    const auto used = static_cast<std::size_t>(indent);
    const std::size_t room = used < kInlineWidth ? kInlineWidth - used : 0;
    if (IsScalar() || InlineLength(room) <= room) {
        out += Inline();
        return;
    }
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    const bool array = kind_ == Kind::Array;
    out += array ? "[\n" : "{\n";
    const std::size_t count = array ? items_.size() : members_.size();
    for (std::size_t i = 0; i < count; ++i) {
        out += pad;
        if (array) {
            items_[i].PrintTo(out, indent + 2);
        } else {
            out += Escaped(members_[i].first) + ": ";
            members_[i].second.PrintTo(out, indent + 2);
        }
        out += i + 1 < count ? ",\n" : "\n";
    }
    out += std::string(static_cast<std::size_t>(indent), ' ') + (array ? "]" : "}");
}

std::string LevelJson::Print() const {
    std::string out;
    PrintTo(out, 0);
    return out + "\n";
}
