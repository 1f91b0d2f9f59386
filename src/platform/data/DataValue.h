#pragma once
// A read-only view of one value of a data file (scenes, templates, interface layouts).
// Keeps the JSON library out of the headers that game code includes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataValue {
public:
    explicit DataValue(const void* node) : node_(node) {}

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsInteger() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool AsBool() const;
    double AsNumber() const;
    std::int64_t AsInteger() const;
    std::string AsString() const;

    std::size_t Size() const;
    DataValue At(std::size_t index) const;
    bool HasMember(std::string_view name) const;
    DataValue Member(std::string_view name) const;  // only when HasMember
    // An object's member names in file order; empty for anything else.
    std::vector<std::string> MemberNames() const;
    // A short description for error messages: "a string", "an array of 2", ...
    std::string Describe() const;

    const void* node() const { return node_; }

private:
    const void* node_;
};

}  // namespace engine
