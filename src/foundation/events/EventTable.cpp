/*
 * Holds the table behind the event bus and keeps it consistent while broadcasts are running.
 * Adding and removing look an entry up by name, check the signature and edit its slots; a
 * broadcast gets its entry from FindForBroadcast and holds it under a BroadcastScope. While
 * broadcastDepth is above zero, removals only stamp slots with a new version, and the scope's
 * destructor compacts the entry afterwards and drops it if empty. Between calls liveCount must
 * equal the number of slots still marked kAlive, since it decides whether a name counts as
 * registered.
 */
#include "foundation/events/EventTable.h"

#include <cxxabi.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <functional>
#include <string>
#include <unordered_map>

#include "foundation/events/InvalidCastError.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace eventbus_detail {
namespace {

// Lets the table be searched with a string_view, so that a lookup never builds a std::string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept {
        return std::hash<std::string_view>{}(name);
    }
};

using Table = std::unordered_map<std::string, Entry, NameHash, std::equal_to<>>;

// Never destroyed: components may still remove listeners while static objects are torn down.
Table& TheTable() {
    static Table& table = *new Table;
    return table;
}

std::string Demangled(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'd buffer that the caller must free; the text is copied out
    // first, and freeing null after a failure does nothing.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name != nullptr ? name : type.name();
    std::free(name);
    return result;
}

[[noreturn]] void ThrowMismatch(const char* operation, std::string_view name,
                                const std::type_info& registered, const std::type_info& given) {
    throw InvalidCastError(std::string("EventCenter: ") + operation + " \"" + std::string(name) +
                           "\" with " + Demangled(given) + ", but its listeners are " +
                           Demangled(registered));
}

// Live means registered and not yet removed; entries without live slots count as absent.
Entry* FindLive(Table& table, std::string_view name) {
    auto it = table.find(name);
    if (it == table.end() || it->second.liveCount == 0) return nullptr;
    return &it->second;
}

void DropIfEmpty(Table& table, std::string_view name, const Entry& entry) {
    // An entry under a running broadcast stays, because the BroadcastScope still refers to it; its
    // destructor repeats this check. The erase destroys entry, so callers must not touch it
    // afterwards.
    if (entry.liveCount == 0 && entry.broadcastDepth == 0) {
        auto it = table.find(name);
        if (it != table.end()) table.erase(it);
    }
}

void Compact(Entry& entry) {
    // Shifts later slots down without changing their order, so it may only run at broadcastDepth
    // 0: a broadcast walks the slots by index.
    std::erase_if(entry.slots, [](const Slot& slot) { return slot.removedAt != kAlive; });
    entry.hasDeadSlots = false;
}

// A receiver that is already being destroyed would never remove what it adds.
bool RefuseDestroyedOwner(std::string_view name, const CallbackStorage& callback) {
    // An owner index of 0 means there is no receiver to check, so such a callback is accepted
    // here.
    if (callback.owner.index == 0) return false;
    const engine::Object* owner = engine::Object::Resolve(callback.owner);
    if (owner != nullptr && !owner->IsDestroying()) return false;
    assert(false && "a destroyed component cannot listen");
    engine::log::Write("EventCenter: refused a listener of \"" + std::string(name) + "\" from a destroyed component");
    return true;
}

void InstallWorldEndDrop() {
    // The static's initializer runs once, so the hook is added once however many listeners follow.
    static const bool installed = (engine::AddWorldEndHook(&DropListenersOfDeletedOwners), true);
    (void)installed;
}

}  // namespace

void AddListener(std::string_view name, const std::type_info& signature,
                 const CallbackStorage& callback) {
    if (callback.ops == nullptr) return;  // an empty callback was already refused when built
    if (RefuseDestroyedOwner(name, callback)) return;
    if (callback.owner.index != 0) InstallWorldEndDrop();
    Table& table = TheTable();
    auto it = table.find(name);
    // A rehash moves no elements of an unordered_map, so a new name added by a listener leaves the
    // Entry held by a running broadcast valid.
    if (it == table.end()) it = table.emplace(std::string(name), Entry{}).first;
    Entry& entry = it->second;
    // Without live listeners the old signature no longer binds; liveCount is tested first because
    // a new entry's signature is still null.
    if (entry.liveCount > 0 && *entry.signature != signature)
        ThrowMismatch("adding to", name, *entry.signature, signature);
    entry.slots.push_back(Slot{callback, kAlive});
    entry.signature = &signature;
    ++entry.liveCount;
}

void RemoveListener(std::string_view name, const std::type_info& signature,
                    const CallbackStorage& callback) {
    Table& table = TheTable();
    Entry* entry = FindLive(table, name);
    if (entry == nullptr) return;
    if (*entry->signature != signature)
        ThrowMismatch("removing from", name, *entry->signature, signature);
    auto& slots = entry->slots;
    auto last = std::find_if(slots.rbegin(), slots.rend(), [&](const Slot& slot) {
        return slot.removedAt == kAlive && SameCallback(slot.callback, callback);
    });
    if (last == slots.rend()) return;
    if (entry->broadcastDepth > 0) {
        // A broadcast that began at version 4 sees this slot stamped 5 and still calls it, while
        // one starting now reads version 5 and skips it.
        last->removedAt = ++entry->version;
        entry->hasDeadSlots = true;
    } else {
        // A reverse iterator's base() points one past its element, so stepping once first lands on
        // the match itself.
        slots.erase(std::next(last).base());
    }
    --entry->liveCount;
    DropIfEmpty(table, name, *entry);
}

Entry* FindForBroadcast(std::string_view name, const std::type_info& signature) {
    Entry* entry = FindLive(TheTable(), name);
    if (entry == nullptr || *entry->signature != signature) return nullptr;
    return entry;
}

std::size_t ListenerCount(std::string_view name) {
    const Entry* entry = FindLive(TheTable(), name);
    return entry == nullptr ? 0 : entry->liveCount;
}

std::size_t TotalListenerCount() {
    std::size_t n = 0;
    for (const auto& [name, entry] : TheTable()) n += entry.liveCount;
    return n;
}

void DropListenersOfDeletedOwners() {
    Table& table = TheTable();
    for (auto it = table.begin(); it != table.end();) {
        Entry& entry = it->second;
        for (Slot& slot : entry.slots) {
            if (slot.removedAt != kAlive || !OwnerGone(slot.callback)) continue;
            slot.removedAt = ++entry.version;
            entry.hasDeadSlots = true;
            --entry.liveCount;
        }
        // Slots of an entry being broadcast stay in place for BroadcastScope to compact.
        if (entry.broadcastDepth == 0 && entry.hasDeadSlots) Compact(entry);
        if (entry.liveCount == 0 && entry.broadcastDepth == 0)
            it = table.erase(it);
        else
            ++it;
    }
}

void RemoveAllListeners() {
    Table& table = TheTable();
    for (auto it = table.begin(); it != table.end();) {
        Entry& entry = it->second;
        if (entry.broadcastDepth == 0) {
            it = table.erase(it);
            continue;
        }
        // A running broadcast still walks this entry: empty it logically, drop it when it ends.
        for (Slot& slot : entry.slots)
            if (slot.removedAt == kAlive) slot.removedAt = ++entry.version;
        entry.liveCount = 0;
        entry.hasDeadSlots = true;
        ++it;
    }
}

BroadcastScope::~BroadcastScope() {
    if (--entry_.broadcastDepth > 0 || !entry_.hasDeadSlots) return;
    Compact(entry_);
    DropIfEmpty(TheTable(), name_, entry_);
}

}  // namespace eventbus_detail
