#pragma once
// Reading the small settings files under assets/settings/: one JSON object of named fields.
// Errors name the file and the field and never quote a value (some fields are secrets).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/DataDocument.h"

class SettingsFile {
public:
    // Parses `text`; false with `error` naming `fileName` when it is not one JSON object.
    bool Parse(std::string_view fileName, std::string_view text, std::string& error);

    // A string field; nothing (and `error` set) when missing or not a string.
    std::optional<std::string> String(std::string_view field, std::string& error) const;
    // An integer field within [low, high]; nothing (and `error` set) otherwise.
    std::optional<std::int64_t> Integer(std::string_view field, std::int64_t low, std::int64_t high,
                                        std::string& error) const;
    // The `index`th string of an array field.
    std::optional<std::string> StringAt(std::string_view field, std::size_t index, std::string& error) const;
    // The size of an array field; nothing when missing or not an array.
    std::optional<std::size_t> ArraySize(std::string_view field, std::string& error) const;

    std::string FieldError(std::string_view field, std::string_view what) const;

private:
    std::optional<engine::DataValue> Member(std::string_view field, std::string& error) const;

    std::string fileName_;
    std::optional<engine::DataDocument> doc_;
};
