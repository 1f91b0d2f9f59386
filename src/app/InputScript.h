#pragma once
// `--input FILE`: timed pointer and key events fed to the game through the same input path
// as the mouse (engine::Input, then the interface), for tests and pictures.
//
// One event a line, in the order they happen; '#' starts a comment:
//   at 1.5 press 640 420        engine time (seconds since the window opened), pixel x y
//   at 1.6 release 640 420      (top-left origin, in the window's pixels)
//   match 2.0 move 700 400      match time (seconds the current match has run unfrozen)
//   result 5 press 810 610      seconds since the current match's result was shown
//   at 3 key Space              a key pressed and released (names: A..Z, Num0..Num9, F1..F12,
//                               Escape, Return, Space, Tab, Backspace, Left, Right, Up, Down)
//   at 4 screenshot shot.png    save the window's picture
//   at 9 quit                   close the game
// A line waits until its clock reaches its time (a match line waits for a match, a result
// line for a result), and no
// later line fires before it. A line whose clock never comes does not hang the run: once
// engine time passes the script's last "at" time, the script quits (and logs the line it was
// waiting for). A bad line stops the load with the file, line and reason.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Keys.h"

struct ScriptEvent {
    enum class Clock : std::uint8_t { Engine, Match, Result };
    enum class Kind : std::uint8_t { Press, Move, Release, Key, Screenshot, Quit };
    Clock clock = Clock::Engine;
    float time = 0;
    Kind kind = Kind::Press;
    float x = 0, y = 0;
    engine::Key key = engine::Key::Unknown;
    std::string file;  // screenshot
    int line = 0;
};

// What the game does with the events that are due.
class IScriptTarget {
public:
    virtual ~IScriptTarget() = default;
    virtual void Screenshot(const std::string& file) = 0;
    virtual void Quit() = 0;
};

class InputScript {
public:
    // Parses the text; nothing and `error` ("FILE:LINE: reason") when a line is bad.
    static std::optional<InputScript> Parse(std::string_view fileName, std::string_view text, std::string& error);
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    struct Clocks {
        double engine = 0;
        std::optional<double> match;   // empty while no match runs
        std::optional<double> result;  // empty until the match's result is shown
    };
    // Feeds the events due at these clocks (after Input::BeginFrame, before the interface
    // takes the frame's input).
    void Feed(const Clocks& clocks, IScriptTarget& target);
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<ScriptEvent>& events() const { return events_; }

private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    std::string fileName_;
    // For each line, the earliest "at" time among the lines after it: its deadline.
    std::vector<std::optional<double>> deadlines_;
};

// The key of a name used in scripts; Unknown for a name that is not one.
engine::Key KeyFromName(std::string_view name);
