/*
 * Starts, resumes and destroys coroutines kept in one list, whose handles it owns from Start on.
 * Start runs a routine to its first suspension; after that Tick checks the recorded waits and
 * resumes the routines whose wait is over. Code inside a routine may start or stop others, so a
 * removed routine only has its handle emptied, and Compact erases such entries once no resume or
 * walk is under way.
 */
#include "platform/schedule/RoutineScheduler.h"

#include <algorithm>

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(HandleId owner, Routine routine, std::int64_t frame) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    entries_.push_back({h, owner, nextId_, false});
    // The id is taken before Resume, because the routine may itself call Start and advance
    // nextId_.
    RoutineId id{nextId_++};
    Resume(entries_.size() - 1, frame);
    Compact();
    return id;
}

void RoutineScheduler::Resume(std::size_t index, std::int64_t frame) {
    // Copy what we need: resuming may start routines and grow the vector.
    Routine::Handle h = entries_[index].handle;
    resuming_.push_back(h.address());
    h.resume();
    resuming_.pop_back();
    Entry& e = entries_[index];
    // Suspending on a wait replaces the whole WaitState, with setOnFrame at -1, so the frame can
    // only be stamped after the resume. ShouldResume relies on it to leave a new wait alone until
    // a later frame.
    h.promise().wait.setOnFrame = frame;
    if (h.done() || e.stopRequested) {
        // Copied out first: destroying the coroutine also destroys the promise that holds the
        // error.
        std::exception_ptr error = h.promise().error;
        h.destroy();
        e.handle = {};
        if (error) {
            Compact();
            std::rethrow_exception(error);
        }
    }
}

void RoutineScheduler::StopEntry(Entry& e) {
    if (IsBeingResumed(e.handle)) {
        // A routine cannot be destroyed while it runs; Resume drops it when it suspends.
        e.stopRequested = true;
    } else {
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e.id == id.value && e.handle) StopEntry(e);
    Compact();
}

bool RoutineScheduler::IsBeingResumed(Routine::Handle h) const {
    return std::find(resuming_.begin(), resuming_.end(), h.address()) != resuming_.end();
}

void RoutineScheduler::StopOwnedBy(HandleId owner) {
    for (auto& e : entries_)
        if (e.handle && e.owner == owner) StopEntry(e);
    Compact();
}

void RoutineScheduler::StopAll() {
    for (auto& e : entries_)
        if (e.handle) StopEntry(e);
    Compact();
}

bool RoutineScheduler::ShouldResume(Entry& e, float scaledDelta, float unscaledDelta,
                                    std::int64_t frame) {
    WaitState& w = e.handle.promise().wait;
    if (w.setOnFrame == frame) return false;
    switch (w.kind) {
        case WaitState::Kind::Frame:
            return true;
        case WaitState::Kind::Seconds:
            w.remaining -= scaledDelta;
            return w.remaining <= 0;
        case WaitState::Kind::RealSeconds:
            w.remaining -= unscaledDelta;
            return w.remaining <= 0;
        case WaitState::Kind::Until:
            return w.test(w.context);
        case WaitState::Kind::None:
            return true;
    }
    return true;
}

void RoutineScheduler::Tick(float scaledDelta, float unscaledDelta, std::int64_t frame) {
    // Conditions are game code too: nothing may compact the list under this walk (not even
    // when a routine throws out of it).
    struct Walk {
        int& depth;
        explicit Walk(int& d) : depth(d) { ++depth; }
        ~Walk() { --depth; }
    };
    {
        Walk walk(ticking_);
        ResumeDue(scaledDelta, unscaledDelta, frame);
    }
    Compact();
}

void RoutineScheduler::ResumeDue(float scaledDelta, float unscaledDelta, std::int64_t frame) {
    // Routines started during the walk land past this count; Start has already run them to their
    // first wait.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.handle) continue;
        if (e.owner.index != 0 && Object::Resolve(e.owner) == nullptr) {
            e.handle.destroy();
            e.handle = {};
            continue;
        }
        // A condition may start routines and move the entries, so Resume gets the index and not
        // the reference.
        if (ShouldResume(e, scaledDelta, unscaledDelta, frame)) Resume(i, frame);
    }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == id.value && e.handle; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.handle); }));
}

void RoutineScheduler::Compact() {
    if (!resuming_.empty() || ticking_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

}  // namespace engine
