#pragma once
// The bus's process-wide table: event name -> one entry holding the listeners in registration
// order. Internal to EventCenter; only its broadcast loop is inline.
//
// Re-entrancy without copies: a broadcast calls the first `count` slots that were live when it
// began. Slots are never moved while any broadcast of their entry runs: a removal then only stamps
// the slot with a new version (the broadcasts that began earlier still call it), and the dead
// slots are compacted when the outermost broadcast of that entry ends. An entry left without live
// slots counts as absent at once and is dropped from the table at the same moment.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "foundation/events/CallBackDelegate.h"

namespace eventbus_detail {

// The signature of an event is the exact list of its argument types.
template <class... Args>
struct Signature {};

inline constexpr std::uint64_t kAlive = std::numeric_limits<std::uint64_t>::max();

struct Slot {
    CallbackStorage callback;
    std::uint64_t removedAt = kAlive;  // the entry's version stamped by the removal
};

struct Entry {
    const std::type_info* signature = nullptr;
    std::vector<Slot> slots;
    std::size_t liveCount = 0;
    std::uint64_t version = 0;  // counts removals
    std::uint32_t broadcastDepth = 0;
    bool hasDeadSlots = false;
};

// Throw InvalidCastError on a signature other than the entry's; register or remove nothing then.
void AddListener(std::string_view name, const std::type_info& signature,
                 const CallbackStorage& callback);
void RemoveListener(std::string_view name, const std::type_info& signature,
                    const CallbackStorage& callback);

// The entry to call, or null when the name has no live listener or listens with another signature.
// Does not allocate.
Entry* FindForBroadcast(std::string_view name, const std::type_info& signature);

std::size_t ListenerCount(std::string_view name);
// Every live listener under every name.
std::size_t TotalListenerCount();
void RemoveAllListeners();
// Drops the listeners whose receiver (a scene object or component) has been deleted; runs
// when a world ends.
void DropListenersOfDeletedOwners();

// Marks one running broadcast of an entry; the last one to end compacts it.
class BroadcastScope {
public:
    BroadcastScope(Entry& entry, std::string_view name) : entry_(entry), name_(name) {
        ++entry_.broadcastDepth;
    }
    ~BroadcastScope();
    BroadcastScope(const BroadcastScope&) = delete;
    BroadcastScope& operator=(const BroadcastScope&) = delete;

private:
    Entry& entry_;
    std::string_view name_;
};

template <class... Args>
void Broadcast(std::string_view name, const Args&... args) {
    Entry* entry = FindForBroadcast(name, typeid(Signature<Args...>));
    if (entry == nullptr) return;
    BroadcastScope scope(*entry, name);
    const std::size_t count = entry->slots.size();
    const std::uint64_t version = entry->version;
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, because a listener may add listeners and so move the slots.
        const Slot slot = entry->slots[i];
        if (slot.removedAt <= version || OwnerGone(slot.callback)) continue;
        static_cast<const CallbackOps<Args...>*>(slot.callback.ops)->invoke(slot.callback, args...);
    }
}

}  // namespace eventbus_detail
