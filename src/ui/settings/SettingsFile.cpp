/*
 * Parses one settings text and hands out typed fields, turning each failure into an empty result
 * plus an error line. Parse has to succeed first, because the getters read the document it stores.
 * String, Integer and ArraySize go through Member for the presence check and then test the type
 * themselves, while StringAt builds on ArraySize.
 */
#include "ui/settings/SettingsFile.h"

bool SettingsFile::Parse(std::string_view fileName, std::string_view text, std::string& error) {
    fileName_ = std::string(fileName);
    std::string parseError;
    doc_ = engine::DataDocument::Parse(text, parseError);
    if (!doc_) {
        error = fileName_ + ": " + parseError;
        return false;
    }
    // A text can parse and still hold, say, an array. The document is dropped then, so later
    // getters report their field as missing instead of reading a root of the wrong kind.
    if (!doc_->root().IsObject()) {
        error = fileName_ + ": the file must hold one object";
        doc_.reset();
        return false;
    }
    return true;
}

std::string SettingsFile::FieldError(std::string_view field, std::string_view what) const {
    return fileName_ + ": " + std::string(field) + " " + std::string(what);
}

std::optional<engine::DataValue> SettingsFile::Member(std::string_view field, std::string& error) const {
    if (!doc_ || !doc_->root().HasMember(field)) {
        error = FieldError(field, "is missing");
        return std::nullopt;
    }
    return doc_->root().Member(field);
}

std::optional<std::string> SettingsFile::String(std::string_view field, std::string& error) const {
    const std::optional<engine::DataValue> value = Member(field, error);
    if (!value) return std::nullopt;
    if (!value->IsString()) {
        error = FieldError(field, "must be a string");
        return std::nullopt;
    }
    return value->AsString();
}

std::optional<std::int64_t> SettingsFile::Integer(std::string_view field, std::int64_t low, std::int64_t high,
                                                  std::string& error) const {
    const std::optional<engine::DataValue> value = Member(field, error);
    if (!value) return std::nullopt;
    // The type test comes first, so AsInteger runs on integers alone. Both bounds are allowed:
    // with 1 to 10, 10 passes and 11 fails.
    if (!value->IsInteger() || value->AsInteger() < low || value->AsInteger() > high) {
        error = FieldError(field, "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
        return std::nullopt;
    }
    return value->AsInteger();
}

std::optional<std::size_t> SettingsFile::ArraySize(std::string_view field, std::string& error) const {
    const std::optional<engine::DataValue> value = Member(field, error);
    if (!value) return std::nullopt;
    if (!value->IsArray()) {
        error = FieldError(field, "must be an array");
        return std::nullopt;
    }
    return value->Size();
}

std::optional<std::string> SettingsFile::StringAt(std::string_view field, std::size_t index,
                                                  std::string& error) const {
    const std::optional<std::size_t> size = ArraySize(field, error);
    if (!size) return std::nullopt;
    // The index becomes part of the field name in the error: index 2 of a two-entry "hosts" gives
    // "hosts[2] is missing".
    const std::string where = std::string(field) + "[" + std::to_string(index) + "]";
    if (index >= *size) {
        error = FieldError(where, "is missing");
        return std::nullopt;
    }
    // ArraySize has already shown that the field exists and is an array, so it is read again
    // without a check.
    const engine::DataValue item = doc_->root().Member(field).At(index);
    if (!item.IsString()) {
        error = FieldError(where, "must be a string");
        return std::nullopt;
    }
    return item.AsString();
}
