/*
 * Keeps the registry of component descriptions, searched linearly by registered name or by C++
 * type. Register fills an entry through Add, and each entry sits in its own allocation, so
 * pointers to it survive later registrations.
 */
#include "platform/data/ComponentTypes.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
    for (auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

ComponentTypes& ComponentTypes::Get() {
    static ComponentTypes registry;
    return registry;
}

ComponentType& ComponentTypes::Add(std::string name, const std::type_info& type) {
    for (auto& t : types_)
        if (t->name == name) {
            *t = ComponentType{};
            t->name = std::move(name);
            t->type = &type;
            return *t;
        }
    types_.push_back(std::make_unique<ComponentType>());
    types_.back()->name = std::move(name);
    types_.back()->type = &type;
    return *types_.back();
}

const ComponentType* ComponentTypes::Find(std::string_view name) const {
    for (auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

const ComponentType* ComponentTypes::Find(const std::type_info& type) const {
    for (auto& t : types_)
        if (*t->type == type) return t.get();
    return nullptr;
}

std::string ComponentTypeName(const std::type_info& type) {
    if (auto* t = ComponentTypes::Get().Find(type)) return t->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc, so it is released with free; a null result
    // is harmless here.
    std::free(demangled);
    return name;
}

}  // namespace engine
