/*
 * Turns a match's input and stored profile into a text replay, reads that text back, and feeds the
 * input to the game again. StepInputRecorder::Encode makes one line of event tokens per step and
 * FeedStepInput plays such a line, so the two must agree on every token. ReplayText writes the
 * header, the profile and the steps, and ParseReplay checks each entry as it reads, down to the
 * single events. KeepReplay and SaveReplay put the text on disk; LoadReplay reads it and accepts
 * it only for this game version. SnapshotProfile and RestoreProfile carry the preferences and
 * records in and out of a replay.
 */
#include "app/replay/Replay.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <type_traits>
#include <sstream>

#include "app/HeadlessMatch.h"
#include "foundation/settings/KeyCatalogue.h"
#include "platform/input/Input.h"
#include "platform/input/Keys.h"
#include "platform/store/PreferenceStore.h"

#ifndef NC_VERSION
// Used when the build defines no version. The version has to be one word without spaces, because
// ParseReplay takes a game line of exactly two tokens.
#define NC_VERSION "0.0.0"
#endif

namespace {

constexpr const char* kMagic = "nightchase-replay";
// Rosters stay below ten characters (see the key catalogue).
constexpr int kIndexedKeys = 10;

// Two lowercase digits a byte, high half first: 'A' (0x41) gives "41". The loop reads unsigned
// char, as a negative char from a byte above 0x7f would give an index outside kDigits.
std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out.push_back(kDigits[c >> 4]);
        out.push_back(kDigits[c & 15]);
    }
    return out;
}

// The reverse of Hex; upper-case digits are read too. An odd length or a character that is no hex
// digit gives nullopt, never a partly decoded text.
std::optional<std::string> Unhex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // from_chars stops quietly at the first character it cannot use, so "4x" would pass as 4
        // without the check that both characters were read.
        if (ec != std::errc() || end != hex.data() + i + 2) return std::nullopt;
        out.push_back(static_cast<char>(value));
    }
    return out;
}

// Nine significant digits are enough to bring any finite float back to the same bits: 0.1f is
// written as 0.100000001. With fewer, a replayed pointer position could differ slightly from the
// recorded one.
std::string Exact(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

// True only when the whole token is one number that fits T: "12x", "+5" and an empty token all
// fail. For floats, from_chars also reads "inf" and "nan", which the finite check turns away.
template <class T>
bool ReadNumber(std::string_view token, T& value) {
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc() || end != token.data() + token.size()) return false;
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(value);
    return true;
}

// Splits at spaces only, and a run of spaces counts as one. A tab or a carriage return stays
// inside its token. The tokens are views into the line, so the text behind it must outlive them.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

// One step's events; false when one is not well formed.
bool CheckEvents(const std::vector<std::string_view>& t, std::size_t from, std::string& error) {
    std::size_t events = 0;
    // Each round takes one event, its kind and its arguments, so i always stands on a kind; `from`
    // skips the tokens that come before the events.
    for (std::size_t i = from; i < t.size(); ++events) {
        if (events == kMaxEventsPerStep) {
            error = "more than " + std::to_string(kMaxEventsPerStep) + " events in one step";
            return false;
        }
        const std::string_view kind = t[i];
        // Pointer events and the pad's stick carry x and y, every other kind one value.
        // FeedStepInput steps over the tokens by the same counts, so a new kind has to be added in
        // both places and in Encode.
        const std::size_t args = kind == "D" || kind == "M" || kind == "U" || kind == "P" ? 2 : 1;
        // The length is tested first, so that "DM" is not taken for its first letter. The last
        // test finds missing arguments: for "D 5" alone, i is 0, args is 2 and there are 2 tokens,
        // so the event is cut off.
        if (kind.size() != 1 || std::string_view("DMUKRkTSPBb").find(kind[0]) == std::string_view::npos ||
            i + args >= t.size()) {
            error = "unknown or cut-off event '" + std::string(kind) + "'";
            return false;
        }
        for (std::size_t a = 1; a <= args; ++a) {
            const std::string_view arg = t[i + a];
            float f = 0;
            int k = 0;
            const bool isKey = kind == "K" || kind == "R" || kind == "k";
            const bool isPadButton = kind == "B" || kind == "b";
            // Text must be valid hex, a key or pad button a number inside its enum's range, and
            // the rest finite floats. FeedStepInput casts the numbers to the enums without looking
            // again, so the ranges have to be settled here.
            const bool ok = kind == "T"      ? Unhex(arg).has_value()
                            : isKey          ? ReadNumber(arg, k) && k >= 0 && k < engine::kKeyCount
                            : isPadButton    ? ReadNumber(arg, k) && k >= 0 && k < engine::kPadButtonCount
                                             : ReadNumber(arg, f);
            if (!ok) {
                error = "event '" + std::string(kind) + "' has a bad value '" + std::string(arg) + "'";
                return false;
            }
        }
        i += args + 1;
    }
    return true;
}

}  // namespace

std::string_view GameVersion() { return NC_VERSION; }

// Writes the entries in an order ParseReplay accepts: the magic line first, then the header and
// the profile, then the step count, and the runs last.
std::string ReplayText(const Replay& r) {
    std::ostringstream out;
    out << kMagic << ' ' << r.formatVersion << '\n';
    out << "game " << r.gameVersion << '\n';
    out << "edition " << (r.chineseEdition ? "chinese" : "international") << '\n';
    out << "mode " << (r.window ? "window" : "headless") << '\n';
    out << "level " << r.level << '\n';
    out << "match " << r.match << '\n';
    out << "side " << r.side << '\n';
    out << "seed " << r.seed << '\n';
    out << "autoplay " << (r.autoplay ? 1 : 0) << '\n';
    out << "screen " << r.screenWidth << ' ' << r.screenHeight << '\n';
    // Text values go out as hex, since a space or a newline inside one would split the entry.
    // Numbers are plain already, and keys are written as they are, so a key must hold no space.
    for (const ReplayPref& p : r.prefs)
        out << "pref " << p.type << ' ' << p.key << ' ' << (p.type == 's' ? Hex(p.value) : p.value) << '\n';
    for (const ReplayRecord& rec : r.records) out << "record " << rec.key << ' ' << Hex(rec.json) << '\n';
    out << "steps " << r.steps.size() << '\n';
    // Equal neighbouring steps become one run, which keeps idle stretches short: the steps "", "",
    // "K 5" are written as "run 2" and "run 1 K 5". A run without events has nothing after its
    // count.
    for (std::size_t i = 0; i < r.steps.size();) {
        std::size_t run = 1;
        while (i + run < r.steps.size() && r.steps[i + run] == r.steps[i]) ++run;
        out << "run " << run;
        if (!r.steps[i].empty()) out << ' ' << r.steps[i];
        out << '\n';
        i += run;
    }
    return out.str();
}

// Reads line by line and stops at the first bad entry, with the line's number in `error`. A replay
// comes back only when the whole text has passed, including the checks after the loop that need
// every entry read.
std::optional<Replay> ParseReplay(std::string_view text, std::string& error) {
    Replay r;
    // Emptied so that a text without a game line is noticed at the end, whatever a new Replay
    // starts with.
    r.gameVersion.clear();
    std::size_t lineNumber = 0;
    // -1 until the steps line is read. It also marks the phase: runs are refused before that line,
    // and all other entries after it.
    long declaredSteps = -1;
    bool sawMagic = false;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNumber) + ": " + what;
        return std::nullopt;
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A last line without a newline ends at the end of the text. pos then lands one past the
        // size, which ends the loop.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank lines are skipped, so that an error names the line an editor would
        // show.
        ++lineNumber;
        const std::vector<std::string_view> t = Tokens(line);
        if (t.empty()) continue;
        const std::string_view key = t[0];
        // The first line that is not blank must be the magic word and the format number. Nothing
        // else is read before the format is known to match, as another format could give the same
        // words other meanings.
        if (!sawMagic) {
            int version = 0;
            if (key != kMagic || t.size() != 2 || !ReadNumber(t[1], version)) return fail("not a replay file");
            if (version != kReplayFormatVersion)
                return fail("replay format " + std::string(t[1]) + " is not the format " +
                            std::to_string(kReplayFormatVersion) + " this game reads");
            r.formatVersion = version;
            sawMagic = true;
            continue;
        }
        if (key == "run") {
            long count = 0;
            if (declaredSteps < 0) return fail("a run before the step count");
            if (t.size() < 2 || !ReadNumber(t[1], count) || count < 1) return fail("a run needs a step count of 1 or more");
            if (static_cast<long>(r.steps.size()) + count > declaredSteps) return fail("more steps than the file declares");
            std::string eventError;
            // The events start at token 2, after "run" and the count. They are checked once here
            // for all the steps of the run.
            if (!CheckEvents(t, 2, eventError)) return fail(eventError);
            std::string events;
            // Joined again with single spaces, the form Encode makes, however many spaces the file
            // had. "run 3 K 5" adds "K 5" three times; "run 2" adds two empty steps.
            for (std::size_t i = 2; i < t.size(); ++i) {
                if (i > 2) events.push_back(' ');
                events += t[i];
            }
            r.steps.insert(r.steps.end(), static_cast<std::size_t>(count), events);
            continue;
        }
        // This also turns away a second steps line, so the declared count cannot change once runs
        // are being measured against it.
        if (declaredSteps >= 0) return fail("'" + std::string(key) + "' after the steps began");
        // From here an entry with a known name but the wrong number of tokens, or a word outside
        // its choices, falls through to the last else. A header entry given twice keeps its later
        // value, while pref and record lines add up.
        if (key == "game" && t.size() == 2) {
            r.gameVersion = std::string(t[1]);
        } else if (key == "edition" && t.size() == 2 && (t[1] == "chinese" || t[1] == "international")) {
            r.chineseEdition = t[1] == "chinese";
        } else if (key == "mode" && t.size() == 2 && (t[1] == "window" || t[1] == "headless")) {
            r.window = t[1] == "window";
        } else if (key == "level" && t.size() == 2) {
            // Level 0 passes here, because only a headless match needs a real level and the mode
            // line may still follow. The check after the loop decides.
            if (!ReadNumber(t[1], r.level) || r.level < 0 || r.level > 100000) return fail("bad level '" + std::string(t[1]) + "'");
        } else if (key == "match" && t.size() == 2) {
            if (!ReadNumber(t[1], r.match) || r.match < 1 || r.match > 100000) return fail("bad match '" + std::string(t[1]) + "'");
        } else if (key == "side" && t.size() == 2) {
            if (!ReadNumber(t[1], r.side) || r.side < -1 || r.side > 1) return fail("bad side '" + std::string(t[1]) + "'");
        } else if (key == "seed" && t.size() == 2) {
            if (!ReadNumber(t[1], r.seed)) return fail("bad seed '" + std::string(t[1]) + "'");
        } else if (key == "autoplay" && t.size() == 2 && (t[1] == "0" || t[1] == "1")) {
            r.autoplay = t[1] == "1";
        } else if (key == "screen" && t.size() == 3) {
            if (!ReadNumber(t[1], r.screenWidth) || !ReadNumber(t[2], r.screenHeight) || r.screenWidth < 1 ||
                r.screenHeight < 1 || r.screenWidth > 16384 || r.screenHeight > 16384)
                return fail("bad screen size");
        } else if (key == "pref" && t.size() == 4 && t[1].size() == 1 && std::string_view("ifs").find(t[1][0]) != std::string_view::npos) {
            ReplayPref p{t[1][0], std::string(t[2]), std::string(t[3])};
            int i = 0;
            float f = 0;
            // A text is decoded now. A number is only tested and stays as text in the replay;
            // RestoreProfile reads it again by the same type letter.
            if (p.type == 's') {
                auto value = Unhex(t[3]);
                if (!value) return fail("pref " + p.key + ": bad text");
                p.value = *value;
            } else if (p.type == 'i' ? !ReadNumber(t[3], i) : !ReadNumber(t[3], f)) {
                return fail("pref " + p.key + ": bad number '" + std::string(t[3]) + "'");
            }
            r.prefs.push_back(std::move(p));
        } else if (key == "record" && t.size() == 3) {
            auto json = Unhex(t[2]);
            if (!json) return fail("record " + std::string(t[1]) + ": bad text");
            r.records.push_back({std::string(t[1]), *json});
        } else if (key == "steps" && t.size() == 2) {
            if (!ReadNumber(t[1], declaredSteps) || declaredSteps < 0 || declaredSteps > kMaxReplaySteps)
                return fail("bad step count (at most " + std::to_string(kMaxReplaySteps) + ")");
        } else {
            return fail("unknown or malformed entry '" + std::string(key) + "'");
        }
    }
    if (!sawMagic) return fail("not a replay file");
    if (r.gameVersion.empty()) return fail("no game version");
    if (declaredSteps < 0) return fail("no step count");
    // Checked only now because the mode and level lines may come in either order.
    if (!r.window && r.level < 1) return fail("a headless match needs its level");
    // Runs past the declared count were refused as they came, so a difference here means steps are
    // missing, as in a file cut short.
    if (static_cast<long>(r.steps.size()) != declaredSteps)
        return fail("the file ends after " + std::to_string(r.steps.size()) + " of its " + std::to_string(declaredSteps) +
                    " steps");
    return r;
}

// Gives nullopt with `error` naming the path when the file cannot be read, does not parse, or
// comes from another game version.
std::optional<Replay> LoadReplay(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the replay " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string parseError;
    std::optional<Replay> replay = ParseReplay(text.str(), parseError);
    if (!replay) {
        error = "the replay " + path + " is damaged: " + parseError;
        return std::nullopt;
    }
    // The versions must be equal, not merely close. The file holds input and no results, so
    // another version's rules could turn the same input into a different match.
    if (replay->gameVersion != GameVersion()) {
        error = "the replay " + path + " was recorded by nightchase " + replay->gameVersion +
                "; this is nightchase " + std::string(GameVersion()) + ", which cannot play it";
        return std::nullopt;
    }
    return replay;
}

// Returns false with `error` set on failure, after removing the temporary file.
bool SaveReplay(const Replay& replay, const std::string& path, std::string& error) {
    // Written beside and renamed, so that a crash never leaves half a replay under the name.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << ReplayText(replay);
        // Closed before the test, because buffered text may reach the disk only at the close, and
        // a full disk would otherwise go unnoticed.
        out.close();
        if (!out) {
            error = "cannot write the replay " + path;
            std::remove(temporary.c_str());
            return false;
        }
    }
    // The rename stays inside one folder, so on a POSIX system it replaces an existing file of
    // that name in a single step.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write the replay " + path;
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

// Saves the replay under a new name made from the local time, then trims the folder to
// kKeptReplays. Returns the path, or an empty string with `error` set.
std::string KeepReplay(const Replay& replay, const std::string& folder, std::string& error) {
    std::error_code ec;
    // A failure is not reported here: without the folder, SaveReplay cannot open its file and
    // gives the error.
    std::filesystem::create_directories(folder, ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // Fixed-width fields from the year down to the second, so that sorting the names as text sorts
    // them by time.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::vector<std::filesystem::path> kept;
    // An unreadable folder gives an empty list. A leftover temporary file ends in .part and is not
    // counted as a replay.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".replay") kept.push_back(entry.path());
    std::sort(kept.begin(), kept.end());
    // After every name already there, so that the order of the names is the order of the matches.
    std::string path;
    // The number tells apart matches kept in the same second: with 0001 as the newest name, n = 1
    // only equals it and n = 2 is taken.
    for (int n = 1; n <= 9999 && path.empty(); ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "match-%s-%04d.replay", stamp, n);
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (kept.empty() || candidate > kept.back()) path = candidate.string();
    }
    // The clock went back: right after the newest name.
    if (path.empty()) path = (kept.back().parent_path() / (kept.back().stem().string() + "-1.replay")).string();
    if (!SaveReplay(replay, path, error)) return {};
    kept.push_back(path);
    // The new path is last in the list, so the names that sort first are removed. The sum on the
    // left avoids kept.size() - kKeptReplays, which would wrap around to a huge number while there
    // are few files. A file that cannot be removed is left.
    for (std::size_t i = 0; i + kKeptReplays < kept.size(); ++i) std::filesystem::remove(kept[i], ec);
    return path;
}

// Describes one step's input as tokens. Presses, moves and text come from the event list in their
// own order; releases, the stick and the buttons come from comparing Input with the state
// remembered from the last call. It therefore has to run once for each step, in order, since a
// skipped step would merge its changes into the next.
std::string StepInputRecorder::Encode() {
    using engine::Input;
    std::string out;
    auto add = [&](const std::string& token) {
        if (!out.empty()) out.push_back(' ');
        out += token;
    };
    for (const engine::InputEvent& e : Input::events()) {
        switch (e.kind) {
            case engine::InputEvent::Kind::PointerDown: add("D " + Exact(e.position.x) + " " + Exact(e.position.y)); break;
            case engine::InputEvent::Kind::PointerMove: add("M " + Exact(e.position.x) + " " + Exact(e.position.y)); break;
            case engine::InputEvent::Kind::PointerUp: add("U " + Exact(e.position.x) + " " + Exact(e.position.y)); break;
            case engine::InputEvent::Kind::KeyDown:
                add(std::string(e.repeat ? "R " : "K ") + std::to_string(static_cast<int>(e.key)));
                // Marked at once, so that a key pressed and let go within this step still gets its
                // release from the loop below, which would otherwise see it up both before and
                // after.
                keysHeld_[static_cast<std::size_t>(e.key)] = true;
                break;
            case engine::InputEvent::Kind::Text: add("T " + Hex(Input::TextOf(e))); break;
        }
    }
    // Releases: the keys held at the last step (or pressed in this one) that are up now.
    for (int k = 1; k < engine::kKeyCount; ++k) {
        const auto key = static_cast<engine::Key>(k);
        if (keysHeld_[static_cast<std::size_t>(k)] && !Input::GetKey(key)) add("k " + std::to_string(k));
        keysHeld_[static_cast<std::size_t>(k)] = Input::GetKey(key);
    }
    const engine::Vector2 stick = Input::padStick();
    // Written only on a change, including the return to the centre; between two P events the stick
    // is taken to rest where it was.
    if (stick.x != stickX_ || stick.y != stickY_) add("P " + Exact(stick.x) + " " + Exact(stick.y));
    stickX_ = stick.x;
    stickY_ = stick.y;
    for (int b = 0; b < engine::kPadButtonCount; ++b) {
        const bool held = Input::GetPadButton(static_cast<engine::PadButton>(b));
        const bool pressed = Input::GetPadButtonDown(static_cast<engine::PadButton>(b));
        // Press before release, so that a button tapped within one step gives both: pressed but no
        // longer held, button 2 is written as "B 2 b 2". A button held since an earlier step
        // writes nothing.
        if (pressed || (held && !padHeld_[static_cast<std::size_t>(b)])) add("B " + std::to_string(b));
        if (!held && (pressed || padHeld_[static_cast<std::size_t>(b)])) add("b " + std::to_string(b));
        padHeld_[static_cast<std::size_t>(b)] = held;
    }
    if (Input::scrollDelta() != 0) add("S " + Exact(Input::scrollDelta()));
    return out;
}

// Plays one step's tokens into Input in the order they were written. It reports no errors and
// counts on CheckEvents having passed the text; a missing number reads as 0.
void FeedStepInput(std::string_view encoded) {
    using engine::Input;
    const std::vector<std::string_view> t = Tokens(encoded);
    auto number = [&](std::size_t i) {
        float f = 0;
        if (i < t.size()) ReadNumber(t[i], f);
        return f;
    };
    auto index = [&](std::size_t i) {
        int n = 0;
        if (i < t.size()) ReadNumber(t[i], n);
        return n;
    };
    for (std::size_t i = 0; i < t.size();) {
        const std::string_view kind = t[i];
        if (kind == "D" || kind == "M" || kind == "U" || kind == "P") {
            const engine::Vector2 at{number(i + 1), number(i + 2)};
            if (kind == "D") Input::PointerDown(at);
            if (kind == "M") Input::PointerMove(at);
            if (kind == "U") Input::PointerUp(at);
            if (kind == "P") Input::PadStick(at);
            i += 3;
            continue;
        }
        // Both kinds are key-downs; R only marks the repeat, so that a held key's repeats are not
        // replayed as new presses.
        if (kind == "K" || kind == "R") Input::KeyDown(static_cast<engine::Key>(index(i + 1)), kind == "R");
        if (kind == "k") Input::KeyUp(static_cast<engine::Key>(index(i + 1)));
        if (kind == "B") Input::PadButtonDown(static_cast<engine::PadButton>(index(i + 1)));
        if (kind == "b") Input::PadButtonUp(static_cast<engine::PadButton>(index(i + 1)));
        if (kind == "T") {
            if (auto text = Unhex(i + 1 < t.size() ? t[i + 1] : std::string_view())) Input::TypeText(*text);
        }
        if (kind == "S") Input::Scroll(number(i + 1));
        i += 2;
    }
}

// Adds the player's stored settings and records to the replay, since they can shape the match as
// much as the input does.
void SnapshotProfile(Replay& replay) {
    const engine::IPreferenceStore& prefs = engine::Preferences();
    for (const PrefCatalogueEntry& entry : PreferenceCatalogue()) {
        for (const std::string& key : ExpandKeys(entry, kIndexedKeys)) {
            // A key that was never set is left out, so that after RestoreProfile it is still unset
            // and the game falls back to its own default, as it did when recording.
            if (!prefs.HasKey(key)) continue;
            switch (entry.type) {
                case PrefType::Int: replay.prefs.push_back({'i', key, std::to_string(prefs.GetInt(key, 0))}); break;
                case PrefType::Float: replay.prefs.push_back({'f', key, Exact(prefs.GetFloat(key, 0))}); break;
                case PrefType::String: replay.prefs.push_back({'s', key, prefs.GetString(key, "")}); break;
            }
        }
    }
    const engine::IRecordStore& records = engine::Records();
    for (const RecordCatalogueEntry& entry : RecordCatalogue())
        if (records.HasKey(entry.key)) replay.records.push_back({std::string(entry.key), records.Load(entry.key, "")});
}

// Puts the recorded profile in place for playback. It has to happen before the game reads the
// settings the replay depends on.
void RestoreProfile(const Replay& replay) {
    UseFreshMemoryStores();
    // Asked for only after the fresh stores are set up, so that the values go into those and not
    // into the ones used before.
    engine::IPreferenceStore& prefs = engine::Preferences();
    for (const ReplayPref& p : replay.prefs) {
        if (p.type == 'i') {
            int value = 0;
            ReadNumber(std::string_view(p.value), value);
            prefs.SetInt(p.key, value);
        } else if (p.type == 'f') {
            float value = 0;
            ReadNumber(std::string_view(p.value), value);
            prefs.SetFloat(p.key, value);
        } else {
            prefs.SetString(p.key, p.value);
        }
    }
    for (const ReplayRecord& r : replay.records) engine::Records().Save(r.key, r.json);
}
