#pragma once
// Readers of editor values: one ReadField overload per field type. Each returns false after
// recording a clear error in the context (the loader adds file, object path and field).
// References to objects and components of the same file are paths from the file's top
// ("Canvas/Panel/PlayButton"); they are resolved once every object of the file exists.
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/data/DataValue.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

// A path to a template resource, checked at load ("Templates/Coin").
struct TemplateRef {
    std::string path;
    bool empty() const { return path.empty(); }
};

class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Records the error of the current field; always returns false.
    virtual bool Fail(std::string message) = 0;
    // Resolves `path` once the whole file is built; `assign` gets the object and may Fail.
    virtual void DeferObjectReference(std::string path, std::function<bool(GameObject&)> assign) = 0;
    virtual bool ResourceExists(std::string_view path) const = 0;
};

bool ReadField(const DataValue& v, bool& out, LoadContext& ctx);
bool ReadField(const DataValue& v, int& out, LoadContext& ctx);
bool ReadField(const DataValue& v, float& out, LoadContext& ctx);
bool ReadField(const DataValue& v, double& out, LoadContext& ctx);
bool ReadField(const DataValue& v, std::string& out, LoadContext& ctx);
bool ReadField(const DataValue& v, Vector2& out, LoadContext& ctx);
bool ReadField(const DataValue& v, Vector3& out, LoadContext& ctx);
bool ReadField(const DataValue& v, Quaternion& out, LoadContext& ctx);  // Euler degrees [x, y, z]
bool ReadField(const DataValue& v, Color& out, LoadContext& ctx);       // [r, g, b] or [r, g, b, a]
bool ReadField(const DataValue& v, TemplateRef& out, LoadContext& ctx);
bool ReadField(const DataValue& v, Handle<GameObject>& out, LoadContext& ctx);

// Enumerations are stored as their integer values.
template <class E>
    requires std::is_enum_v<E>
bool ReadField(const DataValue& v, E& out, LoadContext& ctx) {
    int raw = 0;
    if (!ReadField(v, raw, ctx)) return false;
    out = static_cast<E>(raw);
    return true;
}

std::string ComponentTypeName(const std::type_info& type);

// A component reference: the path of an object of the file that has a T.
template <class T>
    requires std::is_base_of_v<Component, T>
bool ReadField(const DataValue& v, Handle<T>& out, LoadContext& ctx) {
    if (v.IsNull()) {
        out.Reset();
        return true;
    }
    if (!v.IsString()) return ctx.Fail("expected a path to an object, got " + v.Describe());
    ctx.DeferObjectReference(v.AsString(), [&out, &ctx](GameObject& g) {
        T* c = g.GetComponent<T>();
        if (!c) return ctx.Fail("object '" + g.name + "' has no " + ComponentTypeName(typeid(T)));
        out = Handle<T>(c);
        return true;
    });
    return true;
}

// The longest list a field may hold. Ours have a few dozen entries at most; the limit keeps a
// broken or hostile file from allocating and reading for minutes.
inline constexpr std::size_t kMaxListEntries = 4096;

template <class T>
bool ReadField(const DataValue& v, std::vector<T>& out, LoadContext& ctx) {
    if (!v.IsArray()) return ctx.Fail("expected an array, got " + v.Describe());
    if (v.Size() > kMaxListEntries)
        return ctx.Fail("a list of " + std::to_string(v.Size()) + " entries; at most " + std::to_string(kMaxListEntries));
    out.clear();
    out.resize(v.Size());  // sized once: deferred references point into it
    for (std::size_t i = 0; i < v.Size(); ++i)
        if (!ReadField(v.At(i), out[i], ctx)) return false;
    return true;
}

}  // namespace engine
