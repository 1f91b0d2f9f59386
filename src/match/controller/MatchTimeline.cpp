#include "match/controller/MatchTimeline.h"

#include <cstring>

#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "platform/core/GameObject.h"

namespace {

void CopyName(const HumanBase* human, char (&out)[32]) {
    out[0] = '\0';
    if (!human) return;
    const std::string& name = human->gameObject().name;
    std::size_t n = name.size() < sizeof(out) - 1 ? name.size() : sizeof(out) - 1;
    std::memcpy(out, name.data(), n);
    out[n] = '\0';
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
    }
    return "?";
}

void MatchTimeline::Update() { matchTime_ += GameManager::DeltaTime(); }

void MatchTimeline::Record(MatchEventKind kind, const HumanBase* subject, const HumanBase* other) {
    if (events_.size() >= Capacity) {
        ++dropped_;
        return;
    }
    MatchEvent& e = events_.emplace_back();
    e.kind = kind;
    e.matchTime = static_cast<float>(matchTime_);
    CopyName(subject, e.subject);
    CopyName(other, e.other);
    e.subjectIsPlayer = subject && subject->IsMe();
}

int MatchTimeline::Count(MatchEventKind kind) const {
    int n = 0;
    for (const MatchEvent& e : events_) n += e.kind == kind;
    return n;
}

void MatchTimeline::Clear() {
    events_.clear();
    dropped_ = 0;
    matchTime_ = 0;
}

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
            std::snprintf(buffer, size, "[%8.2f] rescue: %s%s by %s", e.matchTime, e.subject, player,
                          e.other[0] ? e.other : "nobody");
            return;
        case MatchEventKind::Press:
        case MatchEventKind::Escape:
            std::snprintf(buffer, size, "[%8.2f] %s: %s%s", e.matchTime, MatchEventName(e.kind),
                          e.subject, player);
            return;
        default:
            std::snprintf(buffer, size, "[%8.2f] %s", e.matchTime, MatchEventName(e.kind));
            return;
    }
}

void MatchTimeline::Print(std::FILE* out) const {
    char line[160];
    for (const MatchEvent& e : events_) {
        Format(e, line, sizeof(line));
        std::fprintf(out, "%s\n", line);
    }
    if (dropped_ > 0) std::fprintf(out, "(%zu later events not recorded)\n", dropped_);
}
