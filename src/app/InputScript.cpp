/*
 * Turns a script's text into a list of timed events and replays them into engine::Input and the
 * IScriptTarget. Load reads the file and hands it to Parse, which either accepts every line or
 * returns nothing with an error, and which works out a deadline for each event. Feed is then
 * called with fresh clocks and walks the list with next_, strictly in file order, so an event that
 * is not due holds back those after it. A match or result event whose clock has not come by its
 * deadline ends the script through Quit.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenInfo.h"

namespace {

struct KeyName {
    const char* name;
    engine::Key key;
};
constexpr KeyName kNamedKeys[] = {
    {"Escape", engine::Key::Escape}, {"Return", engine::Key::Return}, {"Space", engine::Key::Space},
    {"Tab", engine::Key::Tab},       {"Backspace", engine::Key::Backspace}, {"Left", engine::Key::Left},
    {"Right", engine::Key::Right},   {"Up", engine::Key::Up},         {"Down", engine::Key::Down},
};

// A finite number only: "nan", "inf" or "1e9999" as a time would hold every later line for
// ever, and as a position would put the finger nowhere.
bool ReadNumber(const std::string& word, float& out) {
    // The whole word has to be used up, so "1.5s" is refused although strtof alone would read 1.5
    // from it. A value too large for a float comes back as infinity and fails the last test.
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return !word.empty() && end && *end == '\0' && std::isfinite(out);
}

// The window's pixels (top-left origin) as the input's screen points (bottom-left origin).
engine::Vector2 ScreenPoint(const ScriptEvent& e) { return engine::ScreenInfo::FlipY({e.x, e.y}); }

}  // namespace

// Letters, digits and function keys are found by offset, so this relies on A..Z, Num0..Num9 and
// F1..F12 each being consecutive in engine::Key. Names are case-sensitive: "a" or "space" gives
// Unknown.
engine::Key KeyFromName(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<engine::Key>(static_cast<int>(engine::Key::A) + (name[0] - 'A'));
    if (name.size() == 4 && name.substr(0, 3) == "Num" && name[3] >= '0' && name[3] <= '9')
        return static_cast<engine::Key>(static_cast<int>(engine::Key::Num0) + (name[3] - '0'));
    if (name.size() >= 2 && name[0] == 'F') {
        const int n = std::atoi(std::string(name.substr(1)).c_str());
        // Writing the number back and comparing refuses spellings that atoi lets through: "F05"
        // reads as 5, but "5" is not "05", and "F1x" reads as 1, but "1" is not "1x".
        if (n >= 1 && n <= 12 && std::to_string(n) == name.substr(1))
            return static_cast<engine::Key>(static_cast<int>(engine::Key::F1) + n - 1);
    }
    for (const KeyName& k : kNamedKeys)
        if (name == k.name) return k.key;
    return engine::Key::Unknown;
}

std::optional<InputScript> InputScript::Parse(std::string_view fileName, std::string_view text, std::string& error) {
    InputScript script;
    std::istringstream lines{std::string(text)};
    std::string raw;
    int lineNumber = 0;
    // Captures lineNumber by reference, so the message names the line being read at the moment of
    // the failure.
    auto fail = [&](const std::string& why) {
        error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, raw)) {
        ++lineNumber;
        // The cut comes before the split into words, so a '#' ends the line even inside a file
        // name: "shot#1.png" becomes "shot".
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        ScriptEvent e;
        e.line = lineNumber;
        if (w[0] == "at")
            e.clock = ScriptEvent::Clock::Engine;
        else if (w[0] == "match")
            e.clock = ScriptEvent::Clock::Match;
        else if (w[0] == "result")
            e.clock = ScriptEvent::Clock::Result;
        else
            return fail("a line starts with \"at\", \"match\" or \"result\", not \"" + engine::PrintableText(w[0]) + "\"");
        // The size test comes first because w[1] and w[2] are read right after it.
        if (w.size() < 3 || !ReadNumber(w[1], e.time) || e.time < 0)
            return fail("expected a time in seconds (a finite number, 0 or more) and an action");
        const std::string& action = w[2];
        if (action == "press" || action == "move" || action == "release") {
            e.kind = action == "press" ? ScriptEvent::Kind::Press
                     : action == "move" ? ScriptEvent::Kind::Move
                                        : ScriptEvent::Kind::Release;
            if (w.size() != 5 || !ReadNumber(w[3], e.x) || !ReadNumber(w[4], e.y))
                return fail(action + " takes a pixel position: x y (finite numbers)");
        } else if (action == "key") {
            e.kind = ScriptEvent::Kind::Key;
            // The key is stored while it is tested; the size test before it guards the read of
            // w[3].
            if (w.size() != 4 || (e.key = KeyFromName(w[3])) == engine::Key::Unknown)
                return fail("key takes one key name (A..Z, Num0..Num9, F1..F12, Escape, Return, Space, ...)");
        } else if (action == "screenshot") {
            e.kind = ScriptEvent::Kind::Screenshot;
            if (w.size() != 4) return fail("screenshot takes one file name (without spaces)");
            e.file = w[3];
        } else if (action == "quit") {
            e.kind = ScriptEvent::Kind::Quit;
            if (w.size() != 3) return fail("quit takes nothing more");
        } else {
            return fail("unknown action \"" + engine::PrintableText(action) + "\"");
        }
        script.events_.push_back(std::move(e));
    }
    script.fileName_ = std::string(fileName);
    script.deadlines_.assign(script.events_.size(), std::nullopt);
    // Walks backwards, keeping in `later` the smallest at-time seen so far, and stores it before
    // the line's own time is counted, so a line is never its own deadline. For "at 1, match 2, at
    // 5, at 3" the deadlines are 3, 3, 3 and none. A match or result line with no at line after it
    // has no deadline and simply waits.
    std::optional<double> later;
    for (std::size_t i = script.events_.size(); i-- > 0;) {
        script.deadlines_[i] = later;
        const ScriptEvent& e = script.events_[i];
        if (e.clock == ScriptEvent::Clock::Engine) later = later ? std::min(*later, double(e.time)) : double(e.time);
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    // A carriage return left by Windows line ends does no harm: Parse splits on white space, which
    // drops it.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(path, text.str(), error);
}

void InputScript::Feed(const Clocks& clocks, IScriptTarget& target) {
    // Fires as many events as are due in one call, so a press and release whose times have both
    // passed reach the input together, in order.
    while (next_ < events_.size()) {
        const ScriptEvent& e = events_[next_];
        const std::optional<double> now = e.clock == ScriptEvent::Clock::Engine  ? std::optional<double>(clocks.engine)
                                          : e.clock == ScriptEvent::Clock::Match ? clocks.match
                                                                                 : clocks.result;
        // An empty match or result clock is never due, not even for time 0.
        const bool due = now && *now >= e.time;
        if (!due) {
            const std::optional<double>& deadline = deadlines_[next_];
            // Only match and result lines can run out of time, since the engine clock reaches an
            // at line by itself. With "match 2" followed by "at 9 quit", an engine time of 9
            // before match time 2 ends the script here.
            if (e.clock != ScriptEvent::Clock::Engine && deadline && clocks.engine >= *deadline) {
                engine::log::Writef("input %s:%d: its clock never came by the next at-time (%.2f s); quitting",
                                    fileName_.c_str(), e.line, *deadline);
                // Marks the whole script as done, so finished() turns true and a further Feed
                // neither logs nor quits again.
                next_ = events_.size();
                target.Quit();
            }
            return;
        }
        // Moves on before acting, so the event cannot fire twice, even when the quit case returns
        // early.
        ++next_;
        switch (e.kind) {
            case ScriptEvent::Kind::Press: engine::Input::PointerDown(ScreenPoint(e)); break;
            case ScriptEvent::Kind::Move: engine::Input::PointerMove(ScreenPoint(e)); break;
            case ScriptEvent::Kind::Release: engine::Input::PointerUp(ScreenPoint(e)); break;
            case ScriptEvent::Kind::Key:
                // Both halves go in within one call, so a script cannot hold a key down across
                // frames.
                engine::Input::KeyDown(e.key);
                engine::Input::KeyUp(e.key);
                break;
            case ScriptEvent::Kind::Screenshot: target.Screenshot(e.file); break;
            case ScriptEvent::Kind::Quit: target.Quit(); return;
        }
    }
}
