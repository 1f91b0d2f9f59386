#pragma once
// MatchTimeline: the match's events with their match time (seconds of running match since
// the first tap), for the headless timeline and for tests. Lives on the match controller's
// object. Recording allocates nothing: the buffer is reserved once and an event beyond it
// is counted as dropped.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Component.h"

class HumanBase;

enum class MatchEventKind {
    Reveal,      // the killer was chosen: subject = the killer
    Press,       // a switch was pressed: subject = presser
    DoorOpen,    // the door-opening sequence started
    Catch,       // subject = victim, other = killer (may be none)
    Rescue,      // subject = rescued, other = rescuer (may be none)
    Escape,      // subject = escaper
    ClockOut,    // the match clock ran out
    Win,         // the player's side won (latched)
    Defeat,      // the player's side lost (latched)
    ResultShown, // "GameOver" and the result panel
    Resume,      // the latches were cleared and the match goes on
    PropUse,     // a prop's effect started: subject = user, detail = the kind
    TrapHold,    // a trap caught a survivor: subject = survivor, other = who set the trap
    TrapRelease, // a trap let its survivor go: subject = survivor
    ShieldAbsorb,// a shield took a killing blow: subject = its wearer
    Stun,        // subject = the stunned character, detail = seconds
    HookThrow,   // subject = the thrower
    HookCatch,   // subject = the survivor hooked, other = the thrower
    Guide,       // a tutorial overlay paused the game: detail = the guide
    GuideDone,   // the tap that ended it: detail = the guide
    Trial,       // the player took a character on trial for this level: detail = its model
    Search,      // an AI killer with nobody in sight heads for a place survivors must go: detail = the place
    Autoplay,    // the autoplay player took up a new aim: detail = the aim
    Pause,       // the player paused the match: detail = "reason|clock left|x|z"
    PauseEnd,    // the pause ended and the match goes on
};
inline constexpr std::size_t kMatchEventKinds = static_cast<std::size_t>(MatchEventKind::PauseEnd) + 1;

const char* MatchEventName(MatchEventKind kind);

struct MatchEvent {
    MatchEventKind kind;
    float matchTime;
    // Names are copied into fixed buffers so recording never allocates.
    char subject[32];
    char other[32];
    bool subjectIsPlayer;
};

class MatchTimeline : public engine::Component {
public:
    static constexpr std::size_t Capacity = 512;

    MatchTimeline() { events_.reserve(Capacity); }

    // Match time advances with GameManager::DeltaTime once the first tap has unfrozen it.
    void Update() override;
    float matchTime() const { return static_cast<float>(matchTime_); }

    void Record(MatchEventKind kind, const HumanBase* subject = nullptr,
                const HumanBase* other = nullptr);
    // The same with a short text in place of the other character (a prop's kind, seconds).
    void Record(MatchEventKind kind, const HumanBase* subject, const char* detail);
    // Records into the loaded match's timeline, when there is one (combat pieces that do not
    // hold the controller).
    static void RecordInMatch(MatchEventKind kind, const HumanBase* subject, const HumanBase* other = nullptr);
    static void RecordInMatch(MatchEventKind kind, const HumanBase* subject, const char* detail);
    const std::vector<MatchEvent>& events() const { return events_; }
    // How many events of that kind happened, those past the buffer's end included (a match
    // that fills its buffer still shows its result).
    int Count(MatchEventKind kind) const;
    std::size_t dropped() const { return dropped_; }
    void Clear();

    // One line per event: "[  12.35] catch Bob by Killer".
    void Print(std::FILE* out) const;
    static void Format(const MatchEvent& e, char* buffer, std::size_t size);

private:
    std::vector<MatchEvent> events_;
    double matchTime_ = 0;
    std::size_t dropped_ = 0;
    std::array<int, kMatchEventKinds> counts_{};
};
