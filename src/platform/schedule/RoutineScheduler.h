#pragma once
// Runs the stepped routines of one world. Owned by the World; components reach it through
// Component::StartRoutine.
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/schedule/Routine.h"

namespace engine {

struct RoutineId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
};

class RoutineScheduler {
public:
    RoutineScheduler() {
        entries_.reserve(256);
        resuming_.reserve(16);
    }
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. An empty owner id means no owner.
    RoutineId Start(HandleId owner, Routine routine, std::int64_t frame);
    void Stop(RoutineId id);
    void StopOwnedBy(HandleId owner);
    // Stops every routine (the world is ending).
    void StopAll();
    // Advances every wait by one frame and resumes the routines whose wait is over.
    void Tick(float scaledDelta, float unscaledDelta, std::int64_t frame);
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;

private:
    struct Entry {
        Routine::Handle handle;
        HandleId owner;
        std::uint32_t id;
        bool stopRequested;
    };
    bool ShouldResume(Entry& e, float scaledDelta, float unscaledDelta, std::int64_t frame);
    void Resume(std::size_t index, std::int64_t frame);
    void Compact();

    std::vector<Entry> entries_;
    std::uint32_t nextId_ = 1;
    bool IsBeingResumed(Routine::Handle h) const;
    void StopEntry(Entry& e);
    void ResumeDue(float scaledDelta, float unscaledDelta, std::int64_t frame);
    int ticking_ = 0;  // > 0 while Tick walks the list
    // Routines being resumed right now (nested when one starts another); while any runs,
    // removals wait.
    std::vector<void*> resuming_;
};

}  // namespace engine
