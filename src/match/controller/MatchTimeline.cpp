/*
 * Keeps a bounded log of match events and turns it into readable lines. Update advances the match
 * time that Record stamps on each event; the RecordInMatch calls first look up the loaded match's
 * timeline and do nothing without one. Events hold copied text instead of pointers, so they can be
 * formatted after their characters are gone. The second text slot holds either another character's
 * name or a detail, and the event's kind tells Format which of the two it is.
 */
#include "match/controller/MatchTimeline.h"

#include <cstdio>
#include <cstring>

#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {

// Cuts the text to 31 characters so that the terminator fits. The text need not be terminated
// itself, since the length is passed in.
void CopyText(const char* text, std::size_t length, char (&out)[32]) {
    const std::size_t n = length < sizeof(out) - 1 ? length : sizeof(out) - 1;
    if (n > 0) std::memcpy(out, text, n);
    out[n] = '\0';
}

// No character gives an empty string, which Format tests to print "nobody" or to choose another
// wording.
void CopyName(const HumanBase* human, char (&out)[32]) {
    out[0] = '\0';
    if (!human) return;
    const std::string& name = human->gameObject().name;
    CopyText(name.data(), name.size(), out);
}

// Searches the current world on each call, so no pointer outlives a match. The result is null
// without a world, a controller or a timeline on it.
MatchTimeline* LoadedTimeline() {
    if (!engine::World::HasCurrent()) return nullptr;
    GameManager* match = engine::World::Current().FindObjectOfType<GameManager>();
    return match ? match->timeline() : nullptr;
}

// "reason|clock left|x|z" as the pause recorded it.
void FormatPause(const MatchEvent& e, char* buffer, std::size_t size) {
    // These defaults stand for whatever the scan cannot read. "Esc|31.40|-2.10|3.40" fills all
    // four fields and prints as "pause: Esc, 31.40 s on the clock, the player at (-2.10, 3.40)". A
    // reason must stay under 16 characters and hold no bar, or the numbers after it are not read.
    char reason[16] = "?";
    float left = 0, x = 0, z = 0;
    std::sscanf(e.other, "%15[^|]|%f|%f|%f", reason, &left, &x, &z);
    std::snprintf(buffer, size, "[%8.2f] pause: %s, %.2f s on the clock, the player at (%.2f, %.2f)", e.matchTime,
                  reason, static_cast<double>(left), static_cast<double>(x), static_cast<double>(z));
}

}  // namespace

const char* MatchEventName(MatchEventKind kind) {
    switch (kind) {
        case MatchEventKind::Reveal: return "reveal";
        case MatchEventKind::Press: return "press";
        case MatchEventKind::DoorOpen: return "door-open";
        case MatchEventKind::Catch: return "catch";
        case MatchEventKind::Rescue: return "rescue";
        case MatchEventKind::Escape: return "escape";
        case MatchEventKind::ClockOut: return "clock-out";
        case MatchEventKind::Win: return "win";
        case MatchEventKind::Defeat: return "defeat";
        case MatchEventKind::ResultShown: return "result-shown";
        case MatchEventKind::Resume: return "resume";
        case MatchEventKind::PropUse: return "prop";
        case MatchEventKind::TrapHold: return "trap-hold";
        case MatchEventKind::TrapRelease: return "trap-release";
        case MatchEventKind::ShieldAbsorb: return "shield-absorb";
        case MatchEventKind::Stun: return "stun";
        case MatchEventKind::HookThrow: return "hook-throw";
        case MatchEventKind::HookCatch: return "hook-catch";
        case MatchEventKind::Guide: return "guide";
        case MatchEventKind::GuideDone: return "guide-done";
        case MatchEventKind::Trial: return "trial";
        case MatchEventKind::Search: return "search";
        case MatchEventKind::Autoplay: return "autoplay";
        case MatchEventKind::Pause: return "pause";
        case MatchEventKind::PauseEnd: return "resume";
    }
    return "?";
}

// Summed in double, so that many small steps lose less than they would in a float; events and
// callers get it as a float.
void MatchTimeline::Update() { matchTime_ += GameManager::DeltaTime(); }

void MatchTimeline::Record(MatchEventKind kind, const HumanBase* subject, const HumanBase* other) {
    // Counted before the capacity check, so Count includes events that are dropped. The kind is
    // used directly as the index, which is why the array's size follows the last enumerator.
    ++counts_[static_cast<std::size_t>(kind)];
    if (events_.size() >= Capacity) {
        ++dropped_;
        return;
    }
    // Stays within the reserved capacity, so the vector never reallocates here and the earlier
    // events do not move.
    MatchEvent& e = events_.emplace_back();
    e.kind = kind;
    e.matchTime = static_cast<float>(matchTime_);
    CopyName(subject, e.subject);
    CopyName(other, e.other);
    e.subjectIsPlayer = subject && subject->IsMe();
}

void MatchTimeline::Record(MatchEventKind kind, const HumanBase* subject, const char* detail) {
    const std::size_t before = events_.size();
    // With two arguments only the overload for characters fits, so this does the counting, the
    // capacity check and the stamping, and leaves the second text empty.
    Record(kind, subject);
    // The size grows only if the event was stored. With a full buffer, back() would be an older
    // event, and its text would be overwritten.
    if (events_.size() > before && detail) CopyText(detail, std::strlen(detail), events_.back().other);
}

void MatchTimeline::RecordInMatch(MatchEventKind kind, const HumanBase* subject, const HumanBase* other) {
    if (MatchTimeline* timeline = LoadedTimeline()) timeline->Record(kind, subject, other);
}

void MatchTimeline::RecordInMatch(MatchEventKind kind, const HumanBase* subject, const char* detail) {
    if (MatchTimeline* timeline = LoadedTimeline()) timeline->Record(kind, subject, detail);
}

int MatchTimeline::Count(MatchEventKind kind) const { return counts_[static_cast<std::size_t>(kind)]; }

// Clearing the vector keeps its reserved memory, so recording afterwards still allocates nothing.
// The match time starts from 0 again as well.
void MatchTimeline::Clear() {
    events_.clear();
    dropped_ = 0;
    counts_.fill(0);
    matchTime_ = 0;
}

// Writes one line without a newline, cut to the buffer's size if it is longer. A kind whose second
// text matters needs its own case here, as the default prints only the time and the name.
void MatchTimeline::Format(const MatchEvent& e, char* buffer, std::size_t size) {
    const char* player = e.subjectIsPlayer ? " (player)" : "";
    switch (e.kind) {
        case MatchEventKind::Reveal:
            std::snprintf(buffer, size, "[%8.2f] reveal: %s%s is the killer", e.matchTime,
                          e.subject[0] ? e.subject : "nobody", player);
            return;
        case MatchEventKind::Catch:
            if (e.other[0])
                std::snprintf(buffer, size, "[%8.2f] catch: %s%s by %s", e.matchTime, e.subject, player, e.other);
            else  // only those who lie down from the start are caught by nobody
                std::snprintf(buffer, size, "[%8.2f] catch: %s%s, down from the start", e.matchTime, e.subject,
                              player);
            return;
        case MatchEventKind::Rescue:
        case MatchEventKind::TrapHold:
        case MatchEventKind::HookCatch:
            std::snprintf(buffer, size, "[%8.2f] %s: %s%s by %s", e.matchTime, MatchEventName(e.kind), e.subject,
                          player, e.other[0] ? e.other : "nobody");
            return;
        case MatchEventKind::PropUse:
            std::snprintf(buffer, size, "[%8.2f] prop: %s%s uses %s", e.matchTime, e.subject, player, e.other);
            return;
        case MatchEventKind::Stun:
            std::snprintf(buffer, size, "[%8.2f] stun: %s%s for %s s", e.matchTime, e.subject, player, e.other);
            return;
        case MatchEventKind::TrapRelease:
        case MatchEventKind::ShieldAbsorb:
        case MatchEventKind::HookThrow:
        case MatchEventKind::Press:
        case MatchEventKind::Escape:
            std::snprintf(buffer, size, "[%8.2f] %s: %s%s", e.matchTime, MatchEventName(e.kind),
                          e.subject, player);
            return;
        case MatchEventKind::Guide:
            std::snprintf(buffer, size, "[%8.2f] guide: %s pauses the game", e.matchTime, e.other);
            return;
        case MatchEventKind::Pause: FormatPause(e, buffer, size); return;
        case MatchEventKind::PauseEnd:
            std::snprintf(buffer, size, "[%8.2f] resume: after the pause", e.matchTime);
            return;
        case MatchEventKind::Search:
            std::snprintf(buffer, size, "[%8.2f] search: %s%s heads for %s", e.matchTime, e.subject, player, e.other);
            return;
        case MatchEventKind::Autoplay:
            std::snprintf(buffer, size, "[%8.2f] autoplay: %s%s %s", e.matchTime, e.subject, player, e.other);
            return;
        case MatchEventKind::GuideDone:
            std::snprintf(buffer, size, "[%8.2f] guide-done: %s, tapped", e.matchTime, e.other);
            return;
        case MatchEventKind::Trial:
            std::snprintf(buffer, size, "[%8.2f] trial: %s%s plays %s", e.matchTime, e.subject[0] ? e.subject : "nobody",
                          player, e.other);
            return;
        // Door opening, clock-out, win, defeat, result-shown and the resume after cleared latches
        // land here: they concern the whole match and name no character.
        default:
            std::snprintf(buffer, size, "[%8.2f] %s", e.matchTime, MatchEventName(e.kind));
            return;
    }
}

void MatchTimeline::Print(std::FILE* out) const {
    // Two full names of 31 characters with their wording come to about 100 characters, so such
    // lines fit.
    char line[160];
    for (const MatchEvent& e : events_) {
        Format(e, line, sizeof(line));
        std::fprintf(out, "%s\n", line);
    }
    // The events kept are the earliest ones, so what is missing lies at the end of the list.
    if (dropped_ > 0) std::fprintf(out, "(%zu later events not recorded)\n", dropped_);
}
