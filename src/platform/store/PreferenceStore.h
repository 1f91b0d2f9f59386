#pragma once
// The typed preference store: integer, float and string entries under text keys.
//
// Contract for every implementation:
// - Get* of an absent key (or a key holding another type) returns the caller's default.
// - Set* overwrites whatever the key held, of any type; the write is durable when Set* returns,
//   or, when the store cannot take it (locked, full disk), kept in order and retried later;
//   reads see it either way.
// - Reads and writes never throw and never report errors to the game; failures go to
//   standard error.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Runs `writes` so that the Set*/DeleteKey calls it makes land together: after a crash
    // either all of them are stored or none. For what must never be half done, such as paying
    // for something and receiving it. Calls may nest; the outermost one commits. Reads inside
    // see the writes already made. Returns false when the store could not save them (a full
    // disk): then none of them is stored, and the caller undoes what it showed.
    virtual bool WriteTogether(const std::function<void()>& writes) {
        writes();
        return true;
    }
    // Tries again the writes the store has kept; cheap, once a frame.
    virtual void RetryKeptWrites() {}
};

// The keyed record store: whole records (JSON documents as text) under text keys.
// Load of an absent key returns the caller's default; Save is durable when it returns.
class IRecordStore {
public:
    virtual ~IRecordStore() = default;

    virtual void Save(std::string_view key, std::string_view json) = 0;
    virtual std::string Load(std::string_view key, std::string_view defaultJson) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Removes every record (the whole save file).
    virtual void DeleteAll() = 0;
    // As IPreferenceStore::RetryKeptWrites.
    virtual void RetryKeptWrites() {}
};

// The stores the game uses. Until a durable store is installed these are in-memory
// stores, so tests and headless runs work without a profile folder.
IPreferenceStore& Preferences();
IRecordStore& Records();
// Installs the stores used from now on; passing nullptr restores a fresh in-memory store.
void SetPreferenceStore(std::unique_ptr<IPreferenceStore> store);
void SetRecordStore(std::unique_ptr<IRecordStore> store);
// Both stores' RetryKeptWrites: the frame loop calls it once a frame.
void RetryKeptStoreWrites();

}  // namespace engine
