#pragma once
// A client's input on its way to the host: each step's stick with its sequence number, sent
// every other step with the steps before it repeated, so that one lost datagram loses nothing.
// The datagram is one message kept and refilled in place: sending allocates nothing.
#include <cstdint>

#include "app/online/Protocol.h"

namespace online {

class InputSender {
public:
    static constexpr int kEverySteps = 2;  // 30 datagrams a second
    static constexpr int kRepeat = 4;      // each carries the last four steps

    InputSender() { std::get<Input>(message_).steps.reserve(kRepeat); }

    // Client step `step` played `input`; true when a datagram is due (then in message()).
    bool Push(std::uint32_t step, const StepInput& input) {
        Input& in = std::get<Input>(message_);
        if (in.steps.size() == static_cast<std::size_t>(kRepeat)) in.steps.erase(in.steps.begin());
        in.steps.push_back(input);
        in.firstStep = step + 1 - static_cast<std::uint32_t>(in.steps.size());
        return step % kEverySteps == 0;
    }
    const Message& message() const { return message_; }

private:
    Message message_ = Input{};
};

}  // namespace online
