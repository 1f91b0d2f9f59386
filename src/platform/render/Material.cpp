/*
 * Keeps each kind of property in a small unsorted list and finds names by linear scan, after
 * turning an alternative name into the one it is stored under. Named setters go through Put and
 * readers through Find, so both sides must apply the same name mapping or a value is stored where
 * nobody looks. The draw-state getters build on these: the effective queue decides transparency,
 * and that decides whether stored blend factors count at all. SetSurface writes floats, keywords
 * and queue together, and later setters can override single parts.
 */
#include "platform/render/Material.h"

#include <algorithm>

namespace engine {
namespace {
// The main colour's two names are one value: shaders of different ages call it differently.
std::string_view Canonical(std::string_view property) {
    // The result is only a view, either of a literal or of the caller's own text, so it has to be
    // used before that text goes away. Put makes the lasting copy.
    return property == "_BaseColor" ? std::string_view("_Color") : property;
}
std::string_view CanonicalTexture(std::string_view property) {
    return property == "_MainTex" ? std::string_view("_BaseMap") : property;
}
}  // namespace

Material::Material(std::string materialName, ShaderKind shaderKind)
    : name(std::move(materialName)), shader(shaderKind) {}

// The pointer leads into the list itself and holds only until a Put appends and the vector moves
// its elements. The getters therefore copy the value out at once.
template <class T>
const T* Material::Find(const std::vector<Property<T>>& list, std::string_view name) {
    for (const auto& p : list)
        if (p.name == name) return &p.value;
    return nullptr;
}

template <class T>
void Material::Put(std::vector<Property<T>>& list, std::string_view name, T value) {
    for (auto& p : list)
        if (p.name == name) {
            // Updating in place keeps names unique, which Find relies on because it stops at the
            // first match.
            p.value = value;
            return;
        }
    list.push_back({std::string(name), value});
}

void Material::SetColor(std::string_view property, Color value) { Put(colors_, Canonical(property), value); }
Color Material::GetColor(std::string_view property) const {
    const Color* c = Find(colors_, Canonical(property));
    return c ? *c : Color::White();
}
bool Material::HasColor(std::string_view property) const { return Find(colors_, Canonical(property)); }

void Material::SetFloat(std::string_view property, float value) { Put(floats_, property, value); }
float Material::GetFloat(std::string_view property, float fallback) const {
    const float* f = Find(floats_, property);
    return f ? *f : fallback;
}
bool Material::HasFloat(std::string_view property) const { return Find(floats_, property); }
int Material::GetInt(std::string_view property, int fallback) const {
    const float* f = Find(floats_, property);
    // Integers share the float list, so the cast drops a fraction: 2.9 reads as 2.
    return f ? static_cast<int>(*f) : fallback;
}

void Material::SetVector(std::string_view property, Vector4 value) { Put(vectors_, property, value); }
Vector4 Material::GetVector(std::string_view property) const {
    const Vector4* v = Find(vectors_, property);
    return v ? *v : Vector4();
}
bool Material::HasVector(std::string_view property) const { return Find(vectors_, property); }

void Material::SetTexture(std::string_view property, const Image* image) {
    Put(textures_, CanonicalTexture(property), image);
}
const Image* Material::GetTexture(std::string_view property) const {
    const Image* const* t = Find(textures_, CanonicalTexture(property));
    // A texture never set and one set to null look the same to the caller.
    return t ? *t : nullptr;
}
const Image* Material::mainTexture() const { return GetTexture("_BaseMap"); }

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}
void Material::DisableKeyword(std::string_view keyword) {
    std::erase_if(keywords_, [keyword](const std::string& k) { return k == keyword; });
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::any_of(keywords_.begin(), keywords_.end(), [keyword](const std::string& k) { return k == keyword; });
}

int Material::effectiveRenderQueue() const {
    // Zero counts as an explicit queue; a negative one falls back to 2000.
    return renderQueue_ >= 0 ? renderQueue_ : RenderQueue::Geometry;
}

void Material::SetSurface(SurfaceMode mode) {
    const bool transparent = mode == SurfaceMode::Transparent;
    SetFloat("_SrcBlend", static_cast<float>(BlendFactor::One));
    SetFloat("_DstBlend", static_cast<float>(transparent ? BlendFactor::OneMinusSrcAlpha : BlendFactor::Zero));
    SetFloat("_ZWrite", transparent ? 0.0f : 1.0f);
    DisableKeyword("_ALPHATEST_ON");
    DisableKeyword("_ALPHABLEND_ON");
    if (transparent)
        EnableKeyword("_ALPHAPREMULTIPLY_ON");
    else
        DisableKeyword("_ALPHAPREMULTIPLY_ON");
    // This replaces a queue set earlier, so a custom queue has to be set after SetSurface.
    renderQueue_ = transparent ? RenderQueue::Transparent : RenderQueue::FromShader;
}

BlendFactor Material::sourceBlend() const {
    if (!IsTransparent()) return BlendFactor::One;
    // With only a queue of 3000 set and no stored factor this gives SrcAlpha, so plain alpha
    // blending; after SetSurface(Transparent) it gives the stored One.
    return static_cast<BlendFactor>(GetInt("_SrcBlend", static_cast<int>(BlendFactor::SrcAlpha)));
}

BlendFactor Material::destinationBlend() const {
    if (!IsTransparent()) return BlendFactor::Zero;
    return static_cast<BlendFactor>(GetInt("_DstBlend", static_cast<int>(BlendFactor::OneMinusSrcAlpha)));
}

// A stored value wins over the mode, so a transparent material can still write depth.
bool Material::writesDepth() const { return GetInt("_ZWrite", IsTransparent() ? 0 : 1) != 0; }

std::shared_ptr<Material> SharedMaterial(std::string_view name) {
    // The list holds a reference to each material until the program ends, so one keeps its
    // settings after its last renderer is gone. There is no lock here, so calls must not overlap
    // between threads.
    static std::vector<std::shared_ptr<Material>> shared;
    for (auto& m : shared)
        if (m->name == name) return m;
    shared.push_back(std::make_shared<Material>(std::string(name)));
    return shared.back();
}

}  // namespace engine
