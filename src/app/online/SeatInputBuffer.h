#pragma once
// A remote seat's input, played one client step per host step in the client's order. The
// steps come in bursts, late or early by the network's jitter: a few are held back so that
// the host rarely runs dry. A lost step plays the one before it again; when the buffer runs
// dry the seat stands that step and plays no client step; when it grows too deep (the client
// ran ahead) the oldest steps are dropped. `lastApplied` is what the snapshots acknowledge:
// the client replays its steps after it.
#include <array>
#include <cstdint>

#include "app/online/Protocol.h"

namespace online {

class SeatInputBuffer {
public:
    static constexpr std::uint32_t kCapacity = 64;  // a second of steps; more is never buffered
    static constexpr std::uint32_t kDepth = 3;      // steps held back against jitter
    static constexpr std::uint32_t kMaxDepth = 8;   // deeper than this, the oldest go

    void Receive(const Input& input) {
        if (input.steps.empty()) return;
        const std::uint32_t newest = input.firstStep + static_cast<std::uint32_t>(input.steps.size() - 1);
        if (!started_) {
            started_ = true;
            next_ = newest >= kDepth ? newest - kDepth + 1 : 0;
        }
        for (std::size_t i = 0; i < input.steps.size(); ++i) {
            const std::uint32_t step = input.firstStep + static_cast<std::uint32_t>(i);
            if (step < next_ || step - next_ >= kCapacity) continue;
            slots_[step % kCapacity] = {step, true, input.steps[i]};
        }
        if (newest > newest_ || !any_) newest_ = newest, any_ = true;
    }

    // The input this host step plays: false when nothing is buffered (the seat stands).
    bool Next(StepInput& out) {
        if (!started_ || next_ > newest_) return false;
        if (newest_ - next_ + 1 > kMaxDepth) next_ = newest_ - kDepth + 1;
        const Slot& slot = slots_[next_ % kCapacity];
        if (slot.filled && slot.step == next_) played_ = slot.input;
        out = played_;
        lastApplied_ = next_++;
        applied_ = true;
        return true;
    }

    // The newest client step played; 0 before any.
    std::uint32_t lastApplied() const { return applied_ ? lastApplied_ : 0; }

private:
    struct Slot {
        std::uint32_t step = 0;
        bool filled = false;
        StepInput input;
    };
    std::array<Slot, kCapacity> slots_{};
    StepInput played_;
    std::uint32_t next_ = 0, newest_ = 0, lastApplied_ = 0;
    bool started_ = false, any_ = false, applied_ = false;
};

}  // namespace online
