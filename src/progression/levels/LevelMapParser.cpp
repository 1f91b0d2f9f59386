/*
 * Parses a level text into a LevelMapDefinition, stopping at the first error. ParseLevelMap splits
 * the text into lines, checks them for UTF-8, feeds those before "map:" one by one to a
 * HeaderReader, asks it for missing keys and passes the lines after "map:" to ReadMap. Door
 * letters and the line numbers of some keys travel separately in HeaderLines, which ReadMap
 * receives as well. The lines are views into the caller's text, so the header's values are copied
 * into strings before they are stored. LoadLevelMap puts the file lookup and loading in front of
 * this.
 */
#include "progression/levels/LevelMapParser.h"

#include <charconv>
#include <cstdio>
#include <set>

#include "platform/core/PrintableText.h"
#include "platform/data/Resources.h"
#include "progression/levels/LevelMapReading.h"

namespace {

using levelmap::HeaderLines;
using levelmap::LineError;
using levelmap::MapLines;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Blank lines are kept, so index + 1 is always the line number in the file. A newline at the very
// end adds no extra line: "a\nb\n" gives two lines.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Any run of spaces and tabs separates two words, so no word is ever empty; blank text gives an
// empty list.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    for (;;) {
        text = Trim(text);
        if (text.empty()) return words;
        std::size_t end = text.find_first_of(" \t");
        words.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return words;
        text.remove_prefix(end);
    }
}

// The whole text must be the number: "3s" fails because from_chars stops before the end, although
// `out` already holds 3 by then. Callers therefore parse into a local and store it only after the
// check.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc{} && ptr == end;
}

// A number of the tuning with its allowed range: (min, max] or [min, max].
struct TuningKey {
    const char* key;
    // The member pointer lets ReadTuning fill whichever field the row names.
    float LevelTuning::*field;
    float min;
    bool minAllowed;
    float max;
    const char* unit;
};

// A new row here is enough to make another float of LevelTuning readable from the header; Read
// searches this table after the keys it names itself.
constexpr TuningKey kTuningKeys[] = {
    {"attack-distance", &LevelTuning::attackDistance, 0, false, 10, "units"},
    {"attack-interval", &LevelTuning::attackInterval, 0, true, 60, "seconds"},
    {"attack-angle", &LevelTuning::attackAngle, 0, false, 180, "degrees"},
    {"view-angle", &LevelTuning::viewAngle, 0, false, 360, "degrees"},
    {"view-length", &LevelTuning::viewLength, 0, false, 40, "units"},
    {"min-view-length", &LevelTuning::minViewLength, 0, true, 40, "units"},
};

std::string Got(std::string_view value) { return ", got '" + std::string(value) + "'"; }

// For attack-distance this gives "expected units above 0 and at most 10"; a range that includes
// its minimum says "from" instead of "above".
std::string RangeText(const TuningKey& k) {
    char text[96];
    std::snprintf(text, sizeof(text), "expected %s %s %g and at most %g", k.unit, k.minAllowed ? "from" : "above",
                  static_cast<double>(k.min), static_cast<double>(k.max));
    return text;
}

// Reads the header into `def`; returns the error message for `key`'s value, empty when good.
class HeaderReader {
public:
    // Both references are written to while lines are read, so the two objects must outlive the
    // reader.
    HeaderReader(LevelMapDefinition& def, HeaderLines& lines) : def_(def), lines_(lines) {}

    // Handles one header line and returns its error, if any. Blank lines and lines starting with
    // '#' are skipped; '#' is a comment only here, since the map's walls never pass through this
    // method.
    std::optional<LevelMapError> Line(std::string_view raw, int lineNumber) {
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') return std::nullopt;
        // Only the first colon separates, so "name: Part 1: Exit" gives the name "Part 1: Exit".
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return LineError(def_, lineNumber, "", "expected 'key: value', got '" + std::string(line) + "'");
        const std::string key(Trim(line.substr(0, colon)));
        const std::string_view value = Trim(line.substr(colon + 1));
        // These keys bypass the check for repeats: several scripts are allowed, and ReadDoor
        // itself refuses a second line for the same door.
        const bool repeatable = key == "script" || key.rfind("door ", 0) == 0;
        if (!repeatable && !seen_.insert(key).second) return LineError(def_, lineNumber, key, "given twice");
        std::string message = Read(key, value, lineNumber);
        if (!message.empty()) return LineError(def_, lineNumber, key, message);
        return std::nullopt;
    }

    std::optional<LevelMapError> Missing() const {
        if (!seen_.count("name")) return LineError(def_, 0, "name", "missing (the level's name)");
        if (!seen_.count("killer")) return LineError(def_, 0, "killer", "missing (yes or no)");
        return std::nullopt;
    }

private:
    // Each reader returns an empty string on success or the message that Line turns into an error.
    // Since "door X" carries its letter in the key, it is matched by prefix.
    std::string Read(const std::string& key, std::string_view value, int lineNumber) {
        if (key == "name") return ReadName(value);
        if (key == "killer") return ReadKiller(value);
        if (key == "side") return ReadSide(value, lineNumber);
        if (key == "show-time") return ReadShowTime(value);
        if (key == "ai-models") return ReadModels(value);
        if (key == "killer-model") return ReadModel(value, def_.tuning.killerModel);
        if (key == "killer-weapon") return ReadKillerWeapon(value);
        if (key == "prop-level") return ReadPropLevel(value);
        if (key == "script") return ReadScript(value, lineNumber);
        if (key == "guide") return ReadGuide(value);
        if (key == "guide-arrow") return ReadGuideArrow(value, lineNumber);
        if (key.rfind("door ", 0) == 0) return ReadDoor(key, value, lineNumber);
        for (const TuningKey& k : kTuningKeys)
            if (key == k.key) return ReadTuning(k, value);
        return "unknown header key";
    }

    std::string ReadName(std::string_view value) {
        if (value.empty()) return "expected the level's name";
        def_.name = std::string(value);
        return {};
    }

    std::string ReadKiller(std::string_view value) {
        if (value == "yes") def_.hasKiller = true;
        else if (value == "no") def_.hasKiller = false;
        else return "expected yes or no" + Got(value);
        return {};
    }

    std::string ReadSide(std::string_view value, int lineNumber) {
        if (value == "any") def_.side = LevelSide::Any;
        else if (value == "player") def_.side = LevelSide::Player;
        else if (value == "ai") def_.side = LevelSide::AI;
        else return "expected any, player or ai" + Got(value);
        // The line number is kept for ReadMap, which runs once the whole header has been read.
        lines_.side = lineNumber;
        return {};
    }

    std::string ReadShowTime(std::string_view value) {
        float seconds = 0;
        if (!ParseNumber(value, seconds) || !(seconds > 0 && seconds <= 60))  // "nan" reads as a number
            return "expected seconds above 0 and at most 60" + Got(value);
        def_.showTime = seconds;
        return {};
    }

    // Writes `out` only when the value is good. "1.5" is refused, as the integer parse stops at
    // the dot.
    static std::string ReadModel(std::string_view value, int& out) {
        int model = 0;
        if (!ParseNumber(value, model) || model < -1) return "expected a model index (-1 for random)" + Got(value);
        out = model;
        return {};
    }

    std::string ReadGuide(std::string_view value) {
        if (value != "Guide_Level1" && value != "Guide_Level2" && value != "Guide_Level3")
            return "expected Guide_Level1, Guide_Level2 or Guide_Level3" + Got(value);
        def_.guide = std::string(value);
        return {};
    }

    // The map has not been read at this point, so only the form of the letter is checked, not
    // whether the group has a switch.
    std::string ReadGuideArrow(std::string_view value, int lineNumber) {
        if (value.size() != 1 || value[0] < 'a' || value[0] > 'z')
            return "expected the letter a to z of the switch group the arrows mark" + Got(value);
        def_.guideArrowGroup = value[0];
        lines_.guideArrow = lineNumber;
        return {};
    }

    std::string ReadKillerWeapon(std::string_view value) {
        if (value.empty() || value.find(' ') != std::string_view::npos) return "expected one weapon name such as hook" + Got(value);
        def_.killerWeapon = std::string(value);
        return {};
    }

    std::string ReadPropLevel(std::string_view value) {
        int level = 0;
        if (!ParseNumber(value, level) || level < 0 || level > 999) return "expected a level number from 0 to 999" + Got(value);
        def_.propLevel = level;
        return {};
    }

    std::string ReadModels(std::string_view value) {
        // The list starts with four default zeros, which must go first: "2 -1" is to give {2, -1},
        // not six models.
        def_.tuning.aiModels.clear();
        for (std::string_view word : SplitWords(value)) {
            int model = 0;
            if (std::string message = ReadModel(word, model); !message.empty()) return message;
            def_.tuning.aiModels.push_back(model);
        }
        return {};
    }

    std::string ReadTuning(const TuningKey& k, std::string_view value) {
        float number = 0;
        const bool parsed = ParseNumber(value, number);
        // Written so that "nan", which parses as a number, fails: any comparison with it is false.
        // "inf" is caught by the maximum below.
        const bool aboveMin = k.minAllowed ? number >= k.min : number > k.min;
        if (!parsed || !aboveMin || number > k.max) return RangeText(k) + Got(value);
        def_.tuning.*k.field = number;
        return {};
    }

    std::string ReadDoor(const std::string& key, std::string_view value, int lineNumber) {
        // The size is tested first, so key[5], the letter after "door ", exists when it is read.
        if (key.size() != 6 || key[5] < 'A' || key[5] > 'Z')
            return "expected 'door X' with X a door letter A to Z";
        if (value.size() != 1 || value[0] < 'a' || value[0] > 'z')
            return "expected the letter a to z of the switch group that opens it" + Got(value);
        // One letter may have one line only, but "door A: a" and "door B: a" together are fine.
        for (const HeaderLines::DoorLine& d : lines_.doors)
            if (d.door == key[5]) return "given twice";
        // Goes to the header lines and not to def_.doors, because a door's cells and outward
        // direction come from the map.
        lines_.doors.push_back({key[5], value[0], lineNumber});
        return {};
    }

    std::string ReadScript(std::string_view value, int lineNumber) {
        std::vector<std::string_view> words = SplitWords(value);
        LevelScript script;
        // Must come before words[0] to words[2] are used. The names themselves are stored as
        // written, without checking that such a character or point exists.
        if (words.size() != 3)
            return "expected 'AIMoveToTarget <character> <point>' or 'KillerMoveToTarget <killer> <target>'" +
                   Got(value);
        if (words[0] == "AIMoveToTarget") script.kind = LevelScript::Kind::AIMoveToTarget;
        else if (words[0] == "KillerMoveToTarget") script.kind = LevelScript::Kind::KillerMoveToTarget;
        else return "unknown scripted piece '" + std::string(words[0]) + "' (AIMoveToTarget or KillerMoveToTarget)";
        script.character = std::string(words[1]);
        script.target = std::string(words[2]);
        def_.scripts.push_back(std::move(script));
        // Runs parallel to def_.scripts: entry i is the line of script i, so the two must always
        // grow together.
        lines_.scripts.push_back(lineNumber);
        return {};
    }

    LevelMapDefinition& def_;
    HeaderLines& lines_;
    // Keys given so far, without scripts and doors.
    std::set<std::string> seen_;
};

}  // namespace

std::string LevelMapError::ToString() const {
    std::string text = file + ": ";
    if (line > 0 && column > 0) {
        text += "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
    } else {
        if (line > 0) text += "line " + std::to_string(line) + ": ";
        if (!key.empty()) text += key + ": ";
        text += message;
    }
    return engine::PrintableText(text);  // the file's own bytes never reach the terminal raw
}

namespace {
// Every text of the level ends up in its scene, which must be UTF-8: the first line that is
// not stops the parse, pointing at the byte (column in characters).
std::optional<LevelMapError> CheckUtf8(const LevelMapDefinition& def, const std::vector<std::string_view>& lines) {
    // Covers header, comments and map alike, before any of them is interpreted.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t bad = engine::FirstInvalidUtf8(lines[i]);
        if (bad == std::string_view::npos) continue;
        // Bytes whose top two bits are 10 continue a character and do not count. After a two-byte
        // "é" a bad third byte is thus reported at column 2.
        int column = 1;
        for (std::size_t b = 0; b < bad; ++b)
            if ((static_cast<unsigned char>(lines[i][b]) & 0xC0) != 0x80) ++column;
        char byte[8];
        // The cast keeps a byte such as 0xff from being sign-extended to ffffffff where char is
        // signed.
        std::snprintf(byte, sizeof(byte), "0x%02x", static_cast<unsigned char>(lines[i][bad]));
        return LevelMapError{def.file, static_cast<int>(i) + 1, column, "", std::string("not UTF-8 text (byte ") + byte + ")"};
    }
    return std::nullopt;
}
}  // namespace

LevelMapParse ParseLevelMap(std::string_view file, std::string_view text) {
    LevelMapParse result;
    // A reference into the result: after an error the definition still holds what was read up to
    // then, so callers must look at the error first.
    LevelMapDefinition& def = result.definition;
    // Set before anything can fail, since the errors take the file name from the definition.
    def.file = std::string(file);
    HeaderLines header;
    HeaderReader reader(def, header);
    std::vector<std::string_view> lines = SplitLines(text);
    if (auto error = CheckUtf8(def, lines)) {
        result.error = std::move(error);
        return result;
    }
    std::size_t i = 0;
    for (; i < lines.size(); ++i) {
        // Only a line that is exactly "map:" apart from surrounding blanks ends the header; "map:
        // x" is read as an unknown key.
        if (Trim(lines[i]) == "map:") break;
        if (auto error = reader.Line(lines[i], static_cast<int>(i) + 1)) {
            result.error = std::move(error);
            return result;
        }
    }
    // Checked before the missing map, so a file lacking both is told about the header key first.
    if (auto error = reader.Missing()) {
        result.error = std::move(error);
        return result;
    }
    // The loop ran to the end without meeting "map:".
    if (i == lines.size()) {
        result.error = levelmap::MapError(def, "missing (a line 'map:' followed by the map)");
        return result;
    }
    MapLines map;
    map.firstLine = static_cast<int>(i) + 2;
    // Rows are taken untrimmed, because leading spaces are cells and shift the columns. Blank rows
    // at the end are then dropped, while those at the top or in between stay.
    map.rows.assign(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, lines.end());
    while (!map.rows.empty() && Trim(map.rows.back()).empty()) map.rows.pop_back();
    result.error = levelmap::ReadMap(def, map, header);
    return result;
}

// Loads and parses a level, reporting a failed load in the same error form as a bad line, with
// line and column 0.
LevelMapParse LoadLevelMap(std::string_view path) {
    std::string file(path);
    if (auto located = engine::resources::Locate(path)) {
        std::string name = located->filename().string();
        std::size_t slash = file.rfind('/');
        // Messages show the caller's folder with the name of the file really found: if
        // "levels/level3" is located as level3.txt, they say "levels/level3.txt". Without a slash
        // the name stands alone.
        file = (slash == std::string::npos ? std::string() : file.substr(0, slash + 1)) + name;
    }
    std::optional<std::string> text = engine::resources::LoadText(path);
    if (!text) {
        LevelMapParse missing;
        missing.definition.file = file;
        missing.error = LevelMapError{file, 0, 0, "", "no such level file under the assets folder"};
        return missing;
    }
    // The text lives only until this function returns, so nothing in the result may keep a view
    // into it.
    return ParseLevelMap(file, *text);
}
