// Datagrams from the network: any bytes either decode to a message or are refused with a
// reason, and a decoded message encodes to bytes that decode to the same message.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/online/Protocol.h"

namespace {
bool SameMessage(const online::Message& a, const online::Message& b) {
    std::vector<std::uint8_t> ea, eb;
    online::Encode(a, ea);
    online::Encode(b, eb);
    return ea == eb;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    online::DecodeError error = online::DecodeError::None;
    const auto message = online::Decode({data, size}, error);
    if (!message) {
        if (error == online::DecodeError::None) __builtin_trap();  // a refusal always says why
        return 0;
    }
    std::vector<std::uint8_t> bytes;
    online::Encode(*message, bytes);
    online::DecodeError again = online::DecodeError::None;
    const auto decoded = online::Decode(bytes, again);
    if (!decoded || !SameMessage(*message, *decoded)) __builtin_trap();
    return 0;
}
