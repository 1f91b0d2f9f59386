#pragma once
// Reads a plain record (a struct of editor values) from a data object, member by member:
//
//   static const RecordFields<SkinInfo> fields = RecordFields<SkinInfo>("skin")
//       .Field("SkinID", &SkinInfo::SkinID)
//       .Field("SkinName", &SkinInfo::SkinName);
//   fields.Read(value, skin, ctx);
//
// Members the data leaves out keep the record's defaults. A member the record does not know,
// or a value of the wrong type, fails naming the record kind and the member, so the loader's
// error reads "file: object path: field: skin 'SkinName': expected a string, got a number".
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/FieldReaders.h"
#include "platform/data/Resources.h"

namespace engine {

// Prefixes every error recorded through it; references are forwarded as they are.
class PrefixedLoadContext final : public LoadContext {
public:
    PrefixedLoadContext(LoadContext& inner, std::string prefix) : inner_(inner), prefix_(std::move(prefix)) {}
    bool Fail(std::string message) override { return inner_.Fail(prefix_ + message); }
    void DeferObjectReference(std::string path, std::function<bool(GameObject&)> assign) override {
        inner_.DeferObjectReference(std::move(path), std::move(assign));
    }
    bool ResourceExists(std::string_view path) const override { return inner_.ResourceExists(path); }

private:
    LoadContext& inner_;
    std::string prefix_;
};

// For records read outside a scene (a saved record, a catalogue file): keeps the first error;
// object references have nothing to point into and fail.
class RecordLoadContext final : public LoadContext {
public:
    bool Fail(std::string message) override {
        if (error.empty()) error = std::move(message);
        return false;
    }
    void DeferObjectReference(std::string path, std::function<bool(GameObject&)>) override {
        Fail("'" + path + "': a record cannot refer to scene objects");
    }
    bool ResourceExists(std::string_view path) const override { return resources::Exists(path); }

    std::string error;
};

template <class R>
class RecordFields {
public:
    explicit RecordFields(std::string kind) : kind_(std::move(kind)) {}

    template <class M>
    RecordFields&& Field(std::string name, M R::*member) && {
        fields_.push_back({std::move(name), [member](const DataValue& v, R& r, LoadContext& ctx) {
                               return ReadField(v, r.*member, ctx);
                           }});
        return std::move(*this);
    }

    bool Read(const DataValue& v, R& out, LoadContext& ctx) const {
        if (!v.IsObject()) return ctx.Fail("expected an object (" + kind_ + "), got " + v.Describe());
        for (const std::string& name : v.MemberNames()) {
            const Entry* entry = Find(name);
            if (!entry) return ctx.Fail(kind_ + ": unknown field '" + name + "'");
            PrefixedLoadContext named(ctx, kind_ + " '" + name + "': ");
            if (!entry->read(v.Member(name), out, named)) return false;
        }
        return true;
    }

private:
    struct Entry {
        std::string name;
        std::function<bool(const DataValue&, R&, LoadContext&)> read;
    };
    const Entry* Find(const std::string& name) const {
        for (const Entry& e : fields_)
            if (e.name == name) return &e;
        return nullptr;
    }

    std::string kind_;
    std::vector<Entry> fields_;
};

}  // namespace engine
