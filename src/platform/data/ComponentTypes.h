#pragma once
// One small description per component type: its name in data files, how to make one, and
// its editor values by field name. Loading, tools and debugging share it.
//
//   ComponentTypes::Get().Register<Door>("Door")
//       .Field("openTime", &Door::openTime)
//       .Field("exit", &Door::exit);          // a Handle<GameObject>: a path in the same file
//
// Register every type once at start-up (each game folder has a Register...Components()).
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/FieldReaders.h"

namespace engine {

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const DataValue&, LoadContext&)> read;
};

struct ComponentType {
    std::string name;
    const std::type_info* type = nullptr;
    std::uint8_t frameFlags = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    // Run once the fields are read: what a component needs beyond its own fields (a file it
    // names, even by default) is checked here, so that bad data stops the load.
    std::function<bool(Component&, LoadContext&)> check;

    const FieldInfo* FindField(std::string_view fieldName) const;
};

class ComponentTypes {
public:
    static ComponentTypes& Get();

    template <class T>
    class Builder {
    public:
        explicit Builder(ComponentType& type) : type_(type) {}
        template <class M, class C>
        Builder& Field(std::string fieldName, M C::*member) {
            static_assert(std::is_base_of_v<C, T>, "the field must belong to the component");
            type_.fields.push_back(
                {std::move(fieldName), [member](Component& c, const DataValue& v, LoadContext& ctx) {
                     return ReadField(v, static_cast<T&>(c).*member, ctx);
                 }});
            return *this;
        }
        // A number that must lie in [min, max]: sizes and counts that data could make huge.
        template <class M, class C>
            requires std::is_arithmetic_v<M>
        Builder& Field(std::string fieldName, M C::*member, M min, M max) {
            static_assert(std::is_base_of_v<C, T>, "the field must belong to the component");
            type_.fields.push_back(
                {std::move(fieldName), [member, min, max](Component& c, const DataValue& v, LoadContext& ctx) {
                     M value{};
                     if (!ReadField(v, value, ctx)) return false;
                     if (!(value >= min && value <= max))
                         return ctx.Fail("value out of range " + NumberText(min) + " to " + NumberText(max));
                     static_cast<T&>(c).*member = value;
                     return true;
                 }});
            return *this;
        }

        Builder& Check(std::function<bool(T&, LoadContext&)> check) {
            type_.check = [check = std::move(check)](Component& c, LoadContext& ctx) {
                return check(static_cast<T&>(c), ctx);
            };
            return *this;
        }

    private:
        template <class M>
        static std::string NumberText(M n) {
            if constexpr (std::is_integral_v<M>) {
                return std::to_string(n);
            } else {
                char text[32];
                std::snprintf(text, sizeof(text), "%g", static_cast<double>(n));
                return text;
            }
        }

        ComponentType& type_;
    };

    // Registering a name again replaces the earlier description.
    template <class T>
    Builder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType& t = Add(std::move(name), typeid(T));
        t.frameFlags = detail::FrameFlagsOf<T>();
        t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        return Builder<T>(t);
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(const std::type_info& type) const;

private:
    ComponentType& Add(std::string name, const std::type_info& type);
    std::vector<std::unique_ptr<ComponentType>> types_;
};

// The registered name of T, or its C++ name when T is not registered (for messages).
std::string ComponentTypeName(const std::type_info& type);

}  // namespace engine
