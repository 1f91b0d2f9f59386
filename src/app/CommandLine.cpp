/*
 * Turns the argument list into an Options value and builds the help text, both from one static
 * table of OptionSpec rows. ParseCommandLine looks each argument up in the table, takes the next
 * argument too when the row names a value, and lets the row's apply function check the text and
 * store it. Once the whole line is read, Conflicts tests the combinations, since a row cannot know
 * at its own turn which options come after it. A failure comes back as a message in
 * ParseResult::error and nothing is printed here, so a caller has to look at error before it uses
 * the options.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>

namespace {

// A row is both grammar and documentation: a new option needs a row in the table and a field in
// Options, and the parser and the help text then pick it up by themselves.
struct OptionSpec {
    const char* name;
    // Also decides whether the parser consumes the next argument. The text itself appears in the
    // help and in the "needs a value" message.
    const char* valueName;  // nullptr for a flag
    const char* help;
    // Runs once per occurrence of the option, with an empty string for a flag. Flag rows return
    // their own assignment, which yields true, so a flag cannot be refused.
    std::function<bool(Options&, const std::string&)> apply;  // false: bad value
};

// Accepts the text only if the whole of it is one number of at least `min`. "12" passes; "",
// "12x", " 12" and "+12" fail, because from_chars skips no spaces and takes no plus sign. A number
// too large for T fails through ec. `out` may already hold the number when the minimum refuses it,
// so rows that fill an optional parse into a local first.
template <class T>
bool ParseNumber(const std::string& text, T& out, T min) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // For a float the last comparison also turns away "nan", which from_chars reads but which
    // compares false with every minimum.
    return ec == std::errc{} && ptr == end && out >= min;
}

// "1920x1080"; each side at least `min`.
bool ParseArea(const std::string& text, PixelArea& out, int min) {
    // Splits at the first x: "1920x1080" gives "1920" and "1080". With "1920x1080x2" the height
    // text is "1080x2", which ParseNumber refuses for its trailing characters. The width may be
    // stored before the height fails, so callers pass a local area.
    const std::size_t x = text.find('x');
    return x != std::string::npos && ParseNumber(text.substr(0, x), out.width, min) &&
           ParseNumber(text.substr(x + 1), out.height, min);
}

// "A-B" with 1 <= A <= B, or a single level "A".
bool ParseLevelRange(const std::string& text, Options& o) {
    // "4-9" splits at index 1 into 4 and 9. The first number serves as the minimum of the second,
    // so "9-4" fails; this relies on || parsing the left side first. "-3" has an empty left part
    // and fails as well.
    const std::size_t dash = text.find('-');
    int first = 0, last = 0;
    if (dash == std::string::npos) {
        if (!ParseNumber(text, first, 1)) return false;
        last = first;
    } else if (!ParseNumber(text.substr(0, dash), first, 1) || !ParseNumber(text.substr(dash + 1), last, first)) {
        return false;
    }
    // Both fields are written together, after both numbers have passed, so firstLevel alone tells
    // whether --levels was given.
    o.firstLevel = first;
    o.lastLevel = last;
    return true;
}

// Options that only a balance sweep takes.
std::string SweepOnlyOption(const Options& o) {
    // Returns the first such option found, as the start of the message that Conflicts completes.
    // An empty string means none was given.
    if (o.firstLevel) return "--levels";
    if (o.csv) return "--csv";
    if (o.jobs) return "--jobs";
    return {};
}

// Options that only an online host or client takes.
std::string OnlineConflicts(const Options& o) {
    // The optionals are tested for being given, not for their value: --port 0 and --wait 0 are
    // legal and still count as given. The first rule that is broken supplies the message, so the
    // order here decides what the user reads.
    if (o.host && o.join) return "--host and --join: a game is one or the other";
    if (!o.host && (o.bind || o.port || o.rooms || o.waitSeconds || o.serve)) return "--bind, --port, --rooms, --wait and --serve go with --host";
    if (!o.join && o.name) return "--name goes with --join HOST:PORT";
    if (o.host && !o.headless && (o.rooms || o.serve)) return "--rooms and --serve go with --headless: a window host plays one room";
    if ((o.host || o.join) && (o.balance || o.input || o.screenshot || o.record))
        return "an online match cannot go with --balance, --input, --screenshot or --record";
    return {};
}

// Returns the message for the first broken rule, or an empty string, which ParseCommandLine stores
// as "no error".
std::string Conflicts(const Options& o) {
    if (std::string online = OnlineConflicts(o); !online.empty()) return online;
    if (o.headless && o.screenshot) return "--screenshot needs the window: it cannot go with --headless";
    // Unequal means that exactly one of the two was given.
    if (o.screenshotEvery.has_value() != o.screenshotDir.has_value())
        return "--screenshot-every and --screenshot-dir go together";
    if (o.headless && o.screenshotEvery) return "--screenshot-every needs the window: it cannot go with --headless";
    // The sweep is left out here so that "--side killer --balance 10" reaches the more fitting
    // message about --balance below.
    if (o.playerIsKiller && !o.level && !o.balance) return "--side goes with --level N";
    // Without a sweep the check ends inside this block, so the rules after it can take --balance
    // as given.
    if (!o.balance) {
        if (std::string option = SweepOnlyOption(o); !option.empty()) return option + " goes with --balance N";
        return {};
    }
    if (o.level) return "--balance plays its own levels: give them with --levels A-B, not --level";
    if (o.playerIsKiller) return "--balance plays both sides: it cannot go with --side";
    if (o.screenshot || o.input) return "--balance runs without a window: it cannot go with --screenshot or --input";
    return {};
}

// Built on the first call and kept until the program ends, so a pointer to a row stays valid. The
// order of the rows is the order of the help text.
const std::vector<OptionSpec>& Specs() {
    static const std::vector<OptionSpec> specs = {
        {"--help", nullptr, "show this help and exit",
         [](Options& o, const std::string&) { return o.help = true; }},
        {"--version", nullptr, "print the version and exit",
         [](Options& o, const std::string&) { return o.version = true; }},
        {"--headless", nullptr, "run without a window (fixed 1/60 s frames)",
         [](Options& o, const std::string&) { return o.headless = true; }},
        {"--frames", "N", "run N frames (at least 1), then quit",
         [](Options& o, const std::string& v) {
             // Parsed into a local because the field is an optional: left empty, it lets the
             // chosen run apply its own default. The other rows with an optional number do the
             // same.
             int n = 0;
             if (!ParseNumber(v, n, 1)) return false;  // a match needs a frame to decide anything
             o.frames = n;
             return true;
         }},
        {"--profile", "DIR",
         "folder of the player's stores (default: $XDG_DATA_HOME/nightchase; headless runs keep "
         "them in memory unless this is given)",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.profile = v;
             return true;
         }},
        {"--seed", "S", "seed of the random source (same seed and input, same run)",
         [](Options& o, const std::string& v) { return ParseNumber(v, o.seed, 0u); }},
        {"--level", "N",
         "play level N (from 1); levels past the last scene replay the scenes from level 4 on, in "
         "turn; with --headless one whole match: prints its timeline and exits 0 when the player "
         "won, 1 when the player lost",
         [](Options& o, const std::string& v) {
             int n = 0;
             if (!ParseNumber(v, n, 1)) return false;
             o.level = n;
             return true;
         }},
        {"--autoplay", nullptr,
         "a simple policy plays the player's character through the pointer, as a mouse would "
         "(without it the character stands still)",
         [](Options& o, const std::string&) { return o.autoplay = true; }},
        {"--edition", "NAME", "chinese (the default, as the game ships) or international",
         [](Options& o, const std::string& v) {
             if (v != "chinese" && v != "international") return false;
             // Only the two names get past the check above, so one comparison is enough to tell
             // them apart.
             o.chineseEdition = v == "chinese";
             return true;
         }},
        {"--screenshot", "FILE",
         "run --frames frames (default 90) in the window, save its picture as PNG, quit",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.screenshot = v;
             return true;
         }},
        {"--screenshot-every", "SECONDS",
         "while the window runs as it plays (real frame times), save its picture every SECONDS "
         "seconds into --screenshot-dir, as shot_0001.png, shot_0002.png, ...",
         [](Options& o, const std::string& v) {
             float s = 0;
             // ParseNumber's minimum is inclusive and would let 0 through; the second test makes
             // the interval strictly positive.
             if (!ParseNumber(v, s, 0.0f) || s <= 0) return false;
             o.screenshotEvery = s;
             return true;
         }},
        {"--screenshot-dir", "DIR", "the folder of --screenshot-every's pictures (made when missing)",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.screenshotDir = v;
             return true;
         }},
        {"--input", "FILE",
         "feed the timed pointer and key events of FILE to the window (fixed 1/60 s frames)",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.input = v;
             return true;
         }},
        {"--sound-log", "FILE",
         "write every sound cue of the run to FILE, one line each: match time, sound id, channel",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.soundLog = v;
             return true;
         }},
        {"--ads", "off|local",
         "off: no banners, interstitials or splash, rewarded offers as a bonus screen (the "
         "desktop's default); local: the stand-in ads, for tests and showing (default: the "
         "service settings' \"backend\")",
         [](Options& o, const std::string& v) {
             if (v != "off" && v != "local") return false;
             // The optional has three states: empty leaves the choice to the service settings,
             // false is "off" and true is "local".
             o.localAds = v == "local";
             return true;
         }},
        {"--host", nullptr,
         "host online matches: remote players take survivor seats in join order, the AI the "
         "others; prints each room's timeline as a headless match does (with --headless); in the "
         "window the host's player holds the player's seat and plays the room's one match",
         [](Options& o, const std::string&) { return o.host = true; }},
        {"--bind", "ADDR", "the address the host listens on (default 127.0.0.1: this machine only)",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.bind = v;
             return true;
         }},
        {"--port", "P", "the host's UDP port (default 7777; 0 picks a free one and prints it)",
         [](Options& o, const std::string& v) {
             int p = 0;
             // 65535 is the highest UDP port. 0 is kept as a given value, which differs from
             // leaving the option out.
             if (!ParseNumber(v, p, 0) || p > 65535) return false;
             o.port = p;
             return true;
         }},
        {"--rooms", "K", "rooms a headless host holds (default 1)",
         [](Options& o, const std::string& v) {
             int k = 0;
             if (!ParseNumber(v, k, 1)) return false;
             o.rooms = k;
             return true;
         }},
        {"--wait", "S", "seconds after the first join before a room's match starts without a full room (default 10)",
         [](Options& o, const std::string& v) {
             float s = 0;
             // 0 is allowed here, unlike for --screenshot-every. The upper bound is one hour.
             if (!ParseNumber(v, s, 0.0f) || s > 3600) return false;
             o.waitSeconds = s;
             return true;
         }},
        {"--serve", nullptr, "keep hosting new rooms after the last one is done",
         [](Options& o, const std::string&) { return o.serve = true; }},
        {"--join", "HOST:PORT", "join an online match; with --headless --autoplay a bot plays the seat",
         [](Options& o, const std::string& v) {
             // Splitting at the last colon leaves earlier colons in the host part: "::1:7777"
             // splits at index 3 into "::1" and 7777.
             const std::size_t colon = v.rfind(':');
             int p = 0;
             // An empty host is refused, and the port starts at 1, because 0 is no port a client
             // can connect to. The text is stored whole, so whoever reads o.join splits it again.
             if (colon == std::string::npos || colon == 0 || !ParseNumber(v.substr(colon + 1), p, 1) || p > 65535) return false;
             o.join = v;
             return true;
         }},
        {"--name", "NAME", "the name other players see (cut as the name entry cuts it)",
         [](Options& o, const std::string& v) {
             // Takes any text, even an empty one, where the file and folder options refuse an
             // empty value.
             o.name = v;
             return true;
         }},
        {"--timeline", "FILE",
         "in the window, append each match's timeline to FILE (the lines a headless match prints) "
         "when its result shows, and the running match's when the game quits",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.timeline = v;
             return true;
         }},
        {"--log", "FILE",
         "write the engine log to FILE (every line, whatever the developer switch says: store "
         "failures, each panel opened and closed, the screens' own lines)",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.log = v;
             return true;
         }},
        {"--record", "FILE",
         "write a replay of the match to FILE: in the window every step from the start to the "
         "first result, with --headless --level the level match",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.record = v;
             return true;
         }},
        {"--replay", "FILE",
         "play the replay FILE again: with --headless printing its timeline, else in the window "
         "(space pauses, the right arrow steps, 1, 2 and 4 set the speed)",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.replay = v;
             return true;
         }},
        {"--window", "WxH", "open the window at W x H pixels (default 1280x720; it stays resizable)",
         [](Options& o, const std::string& v) {
             PixelArea a;
             // Each side must be at least 1 here, while --scene-pixels passes 0 as the minimum so
             // that its "0x0" gets through.
             if (!ParseArea(v, a, 1)) return false;
             o.windowSize = a;
             return true;
         }},
        {"--scene-pixels", "WxH",
         "draw the 3D scene in at most W x H pixels, at the window's aspect, stretched to the window "
         "(the interface stays sharp; default 1280x720; 0x0 draws it at the window's size)",
         [](Options& o, const std::string& v) {
             PixelArea a;
             if (!ParseArea(v, a, 0)) return false;
             o.scenePixels = a;
             return true;
         }},
        {"--side", "SIDE", "with --level: killer or survivor, the player's side in the level's first match (default: "
         "the level's choice)",
         [](Options& o, const std::string& v) {
             if (v != "killer" && v != "survivor") return false;
             // Left empty without --side, which is how "the level's choice" is told apart from a
             // forced survivor.
             o.playerIsKiller = v == "killer";
             return true;
         }},
        {"--balance", "N",
         "balance sweep: N seeded autoplay matches (seeds S to S+N-1) per level and side, in worker "
         "processes on every core; prints per level and side the player's win rate with its 95 % "
         "interval, the median match length and the catches, rescues, escapes and clock-outs per match",
         [](Options& o, const std::string& v) {
             int n = 0;
             if (!ParseNumber(v, n, 1)) return false;
             o.balance = n;
             return true;
         }},
        {"--levels", "A-B", "the sweep's levels (default: every level with a scene of its own)",
         [](Options& o, const std::string& v) { return ParseLevelRange(v, o); }},
        {"--csv", "FILE", "also write the sweep's figures to FILE as CSV",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.csv = v;
             return true;
         }},
        {"--jobs", "K",
         "the sweep's worker processes (default: $NIGHTCHASE_BALANCE_JOBS, else one per core)",
         [](Options& o, const std::string& v) {
             int n = 0;
             if (!ParseNumber(v, n, 1)) return false;
             o.jobs = n;
             return true;
         }},
    };
    return specs;
}

}  // namespace

// Expects the arguments without the program name, as the first entry is looked up like the rest.
// It stops at the first error, and the options then hold what was applied up to there. An option
// given twice keeps its later value: "--seed 3 --seed 5" leaves 5.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const OptionSpec* spec = nullptr;
        // The whole argument is compared, so the value has to be an argument of its own;
        // "--seed=5" is an unknown option.
        for (auto& s : Specs())
            if (arg == s.name) spec = &s;
        if (!spec) {
            result.error = "unknown option '" + arg + "'";
            return result;
        }
        std::string value;
        if (spec->valueName) {
            if (i + 1 >= args.size()) {
                result.error = std::string(spec->name) + " needs a value " + spec->valueName;
                return result;
            }
            // The next argument is taken whatever it looks like: "--profile --headless" names a
            // folder "--headless". The extra increment keeps the loop from reading the value as an
            // option.
            value = args[++i];
        }
        if (!spec->apply(result.options, value)) {
            result.error = "bad value '" + value + "' for " + spec->name;
            return result;
        }
    }
    result.error = Conflicts(result.options);
    // A sweep never opens a window, and keeps the player's stores out of it.
    if (result.options.balance) result.options.headless = true;
    return result;
}

// Builds the text from the same rows the parser uses, so an option cannot be accepted and yet be
// absent from the help.
std::string Usage() {
    std::string text = "usage: nightchase [options]\n\nNight Chase: one killer hunts the survivors on a small walled map.\n\noptions:\n";
    for (auto& s : Specs()) {
        std::string left = std::string("  ") + s.name + (s.valueName ? std::string(" ") + s.valueName : "");
        // Pads the left part to 22 characters, or to two more than its length when that is longer:
        // "  --help" grows from 8 to 22, while "  --screenshot-every SECONDS" grows from 28 to 30
        // and pushes its help text to the right.
        left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
        text += left + s.help + "\n";
    }
    // These numbers are repeated as constants where the runs end, so a change has to be made in
    // both places.
    text += "\nexit status: 0 done (a headless match: the player won), 1 the player lost,\n"
            "2 a bad command line, 3 the game cannot start (profile in use, no window, bad data)\n";
    return text;
}
