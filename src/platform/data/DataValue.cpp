/*
 * Answers questions about one JSON node through an untyped pointer that the view does not own.
 * Callers test the kind first and then convert, since a conversion to the wrong kind throws.
 */
#include "platform/data/DataValue.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {
// The cast is unchecked, so each view must be built from the address of a living nlohmann::json
// value.
const nlohmann::json& J(const void* n) { return *static_cast<const nlohmann::json*>(n); }
}  // namespace

bool DataValue::IsNull() const { return J(node_).is_null(); }
bool DataValue::IsBool() const { return J(node_).is_boolean(); }
bool DataValue::IsNumber() const { return J(node_).is_number(); }
// Goes by how the number was written: 3 is an integer, 3.0 is not.
bool DataValue::IsInteger() const { return J(node_).is_number_integer(); }
bool DataValue::IsString() const { return J(node_).is_string(); }
bool DataValue::IsArray() const { return J(node_).is_array(); }
bool DataValue::IsObject() const { return J(node_).is_object(); }
bool DataValue::AsBool() const { return J(node_).get<bool>(); }
double DataValue::AsNumber() const { return J(node_).get<double>(); }
std::int64_t DataValue::AsInteger() const {
    // An unsigned number past the signed range reads as the largest one, so range checks
    // see it as too large instead of wrapping to a negative value.
    const auto& j = J(node_);
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > std::uint64_t(INT64_MAX)) return INT64_MAX;
    // A number with a fraction is cut towards zero, so 2.7 reads as 2; IsInteger tells them apart
    // beforehand.
    return j.get<std::int64_t>();
}
std::string DataValue::AsString() const { return J(node_).get<std::string>(); }
std::size_t DataValue::Size() const { return J(node_).size(); }
// The index is not checked and must be below Size() of an array.
DataValue DataValue::At(std::size_t index) const { return DataValue(&J(node_)[index]); }

bool DataValue::HasMember(std::string_view name) const {
    return J(node_).is_object() && J(node_).contains(name);
}

DataValue DataValue::Member(std::string_view name) const {
    // A missing name would dereference the end iterator, hence the HasMember precondition.
    return DataValue(&*J(node_).find(name));
}

std::vector<std::string> DataValue::MemberNames() const {
    std::vector<std::string> names;
    if (!J(node_).is_object()) return names;
    for (const auto& item : J(node_).items()) names.push_back(item.key());
    return names;
}

std::string DataValue::Describe() const {
    const auto& j = J(node_);
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "an array of " + std::to_string(j.size());
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::number_float: return "a number with a fraction";
        // Signed and unsigned integers both end up here.
        default: return "a number";
    }
}

}  // namespace engine
