#pragma once
// In-memory stores: the default before a durable store is installed, and the test double.
#include <map>
#include <string>
#include <variant>

#include "platform/store/PreferenceStore.h"

namespace engine {

class MemoryPreferenceStore final : public IPreferenceStore {
public:
    int GetInt(std::string_view key, int defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // Number of writes so far, so tests can tell "wrote nothing" from "wrote the same value".
    int writeCount = 0;

private:
    using Value = std::variant<int, float, std::string>;
    std::map<std::string, Value, std::less<>> entries_;
};

class MemoryRecordStore final : public IRecordStore {
public:
    void Save(std::string_view key, std::string_view json) override;
    std::string Load(std::string_view key, std::string_view defaultJson) const override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

private:
    std::map<std::string, std::string, std::less<>> records_;
};

}  // namespace engine
