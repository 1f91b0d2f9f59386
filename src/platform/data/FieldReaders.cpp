/*
 * Readers that turn one parsed value into one typed field. Each checks the value's kind first, and
 * its range where the target type is narrower, and assigns the output only after those checks
 * pass, so a rejected value leaves the field as it was. Failures go through the context, whose
 * Fail returns false, which is why a reader can return its result directly. The fixed-size maths
 * types share ReadFloats and fill a local array before building the result. An object reference is
 * the exception: its reader just queues the path, and the handle is filled by a later callback.
 */
#include "platform/data/FieldReaders.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {
// A float field holds what a float can: 1e300 would turn into infinity and poison the maths.
bool FitsFloat(double d) { return std::fabs(d) <= std::numeric_limits<float>::max(); }

// Accepts an array of min to max numbers; out must have room for max. Slots beyond the array's own
// length are not written, so a caller can preset defaults there. A bad element can leave earlier
// slots already overwritten, so callers pass a scratch array and not the field itself.
bool ReadFloats(const DataValue& v, float* out, std::size_t min, std::size_t max, LoadContext& ctx,
                const char* what) {
    if (!v.IsArray() || v.Size() < min || v.Size() > max)
        return ctx.Fail(std::string("expected ") + what + ", got " + v.Describe());
    for (std::size_t i = 0; i < v.Size(); ++i) {
        DataValue e = v.At(i);
        if (!e.IsNumber()) return ctx.Fail(std::string("expected ") + what + ", element " +
                                           std::to_string(i) + " is " + e.Describe());
        // Checked before the cast, while the value is still a double. NaN fails too, since a
        // comparison with NaN is false.
        if (!FitsFloat(e.AsNumber()))
            return ctx.Fail(std::string("expected ") + what + ", element " + std::to_string(i) +
                            " is out of range");
        out[i] = static_cast<float>(e.AsNumber());
    }
    return true;
}
}  // namespace

bool ReadField(const DataValue& v, bool& out, LoadContext& ctx) {
    if (!v.IsBool()) return ctx.Fail("expected true or false, got " + v.Describe());
    out = v.AsBool();
    return true;
}

bool ReadField(const DataValue& v, int& out, LoadContext& ctx) {
    if (!v.IsInteger()) return ctx.Fail("expected a whole number, got " + v.Describe());
    std::int64_t i = v.AsInteger();
    // The comparison is made in 64 bits, before narrowing: 3000000000 fails here, where a bare
    // cast to a 32-bit int would give -1294967296.
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        return ctx.Fail("whole number out of range");
    out = static_cast<int>(i);
    return true;
}

bool ReadField(const DataValue& v, float& out, LoadContext& ctx) {
    if (!v.IsNumber()) return ctx.Fail("expected a number, got " + v.Describe());
    if (!FitsFloat(v.AsNumber())) return ctx.Fail("number out of range");
    out = static_cast<float>(v.AsNumber());
    return true;
}

bool ReadField(const DataValue& v, double& out, LoadContext& ctx) {
    if (!v.IsNumber()) return ctx.Fail("expected a number, got " + v.Describe());
    out = v.AsNumber();
    return true;
}

bool ReadField(const DataValue& v, std::string& out, LoadContext& ctx) {
    if (!v.IsString()) return ctx.Fail("expected a text, got " + v.Describe());
    out = v.AsString();
    return true;
}

bool ReadField(const DataValue& v, Vector2& out, LoadContext& ctx) {
    float f[2];
    if (!ReadFloats(v, f, 2, 2, ctx, "[x, y]")) return false;
    out = {f[0], f[1]};
    return true;
}

bool ReadField(const DataValue& v, Vector3& out, LoadContext& ctx) {
    float f[3];
    if (!ReadFloats(v, f, 3, 3, ctx, "[x, y, z]")) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool ReadField(const DataValue& v, Quaternion& out, LoadContext& ctx) {
    float f[3];
    if (!ReadFloats(v, f, 3, 3, ctx, "Euler angles [x, y, z]")) return false;
    // Three angles are the accepted form; a four-number quaternion such as [0, 0, 0, 1] already
    // failed the size check.
    out = Quaternion::Euler(f[0], f[1], f[2]);
    return true;
}

bool ReadField(const DataValue& v, Color& out, LoadContext& ctx) {
    // Alpha is preset because ReadFloats leaves f[3] alone for a three-element array: [1, 0.5, 0]
    // becomes (1, 0.5, 0, 1).
    float f[4] = {1, 1, 1, 1};
    if (!ReadFloats(v, f, 3, 4, ctx, "a colour [r, g, b] or [r, g, b, a]")) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool ReadField(const DataValue& v, TemplateRef& out, LoadContext& ctx) {
    if (v.IsNull()) {
        out.path.clear();
        return true;
    }
    if (!v.IsString()) return ctx.Fail("expected a template path, got " + v.Describe());
    std::string path = v.AsString();
    // Only existence is tested here; the template's contents are parsed when it is built.
    if (!ctx.ResourceExists(path)) return ctx.Fail("template '" + path + "' does not exist");
    out.path = std::move(path);
    return true;
}

bool ReadField(const DataValue& v, Handle<GameObject>& out, LoadContext& ctx) {
    if (v.IsNull()) {
        out.Reset();
        return true;
    }
    if (!v.IsString()) return ctx.Fail("expected a path to an object, got " + v.Describe());
    // True from this reader means the path was queued, not that the object exists. The callback
    // holds a reference to out, so the handle must stay at the same address until references are
    // resolved.
    ctx.DeferObjectReference(v.AsString(), [&out](GameObject& g) {
        out = Handle<GameObject>(&g);
        return true;
    });
    return true;
}

}  // namespace engine
