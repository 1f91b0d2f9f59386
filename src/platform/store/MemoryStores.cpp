/*
 * Holds preferences and JSON records in sorted maps that vanish with the store object, and gives
 * the game whichever stores are installed. Preferences() and Records() each read a slot that
 * starts out with an in-memory store; SetPreferenceStore and SetRecordStore replace what the slot
 * owns. Callers receive plain references, so ownership stays with the slot.
 */
#include "platform/store/MemoryStores.h"

namespace engine {

int MemoryPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    // The stored type must match exactly, with no conversion: after SetFloat("a", 2), GetInt("a",
    // 7) gives 7.
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string MemoryPreferenceStore::GetString(std::string_view key,
                                             std::string_view defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::string(defaultValue);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

void MemoryPreferenceStore::SetInt(std::string_view key, int value) {
    // Counts even when the value is unchanged; deletions leave the count alone.
    ++writeCount;
    // Assigning replaces the variant's type along with its value, so a key has one entry whatever
    // type it held before.
    entries_.insert_or_assign(std::string(key), value);
}

void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    ++writeCount;
    entries_.insert_or_assign(std::string(key), value);
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    ++writeCount;
    entries_.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    // An absent key is left as it is, without an error.
    if (it != entries_.end()) entries_.erase(it);
}

void MemoryPreferenceStore::DeleteAll() { entries_.clear(); }

void MemoryRecordStore::Save(std::string_view key, std::string_view json) {
    records_.insert_or_assign(std::string(key), std::string(json));
}

std::string MemoryRecordStore::Load(std::string_view key, std::string_view defaultJson) const {
    auto it = records_.find(key);
    return it == records_.end() ? std::string(defaultJson) : it->second;
}

bool MemoryRecordStore::HasKey(std::string_view key) const {
    return records_.find(key) != records_.end();
}

void MemoryRecordStore::DeleteKey(std::string_view key) {
    auto it = records_.find(key);
    if (it != records_.end()) records_.erase(it);
}

void MemoryRecordStore::DeleteAll() { records_.clear(); }

namespace {
// The static is built on the first call, so code running during another file's static
// initialisation still finds a store.
std::unique_ptr<IPreferenceStore>& PreferenceSlot() {
    static std::unique_ptr<IPreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
    return store;
}
std::unique_ptr<IRecordStore>& RecordSlot() {
    static std::unique_ptr<IRecordStore> store = std::make_unique<MemoryRecordStore>();
    return store;
}
}  // namespace

IPreferenceStore& Preferences() { return *PreferenceSlot(); }
IRecordStore& Records() { return *RecordSlot(); }

void SetPreferenceStore(std::unique_ptr<IPreferenceStore> store) {
    // The previous store is destroyed here, so a reference kept from an earlier Preferences() call
    // must not be used afterwards.
    PreferenceSlot() = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
}

void RetryKeptStoreWrites() {
    Preferences().RetryKeptWrites();
    Records().RetryKeptWrites();
}

void SetRecordStore(std::unique_ptr<IRecordStore> store) {
    RecordSlot() = store ? std::move(store) : std::make_unique<MemoryRecordStore>();
}

}  // namespace engine
