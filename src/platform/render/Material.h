#pragma once
// How a surface looks: named colours, floats, vectors, textures and shader keywords, and the
// render queue that orders drawing. Game code sets properties by the names the shaders read:
//   "_Color" / "_BaseColor"   the main colour (one value that answers to both names)
//   "_BaseMap" / "_MainTex"   the main texture (an Image; multiplied with the main colour)
//   "_DownColor", "_TopColor", "_TopY"   a vertical gradient in world height (walls)
//   "_Smoothness"             shine of the sun's highlight (0..1, default 0.3)
//   "_SrcBlend", "_DstBlend"  blend factors (BlendFactor values) of a transparent surface
//   "_ZWrite"                 1 writes depth, 0 does not
//   "_Cull"                   0 draws both sides, 1 hides front faces, 2 hides back faces
// Keyword "_ALPHAPREMULTIPLY_ON" multiplies the colour by its alpha before blending.
// Other names are kept and can be read back; the renderer ignores them.
//
// Transparency follows the render queue: a queue above 2500 draws after the opaque ones,
// sorted back to front, blended, and alpha counts. An opaque surface ignores alpha, except
// that alpha 0 hides it (a body made invisible stays invisible whatever its mode).
// Materials are shared through std::shared_ptr: a change shows on every renderer using it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Matrix4.h"

namespace engine {

struct Image;

enum class BlendFactor : int {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};

namespace RenderQueue {
inline constexpr int FromShader = -1;  // the shader's own: Geometry for both shaders
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
inline constexpr int LastOpaque = 2500;
}  // namespace RenderQueue

enum class ShaderKind {
    Lit,          // lights, ambient and reflection
    Unlit,        // the colour as it stands (overlays, markers)
};

enum class SurfaceMode { Opaque, Transparent };

class Material {
public:
    explicit Material(std::string materialName = {}, ShaderKind shaderKind = ShaderKind::Lit);
    // A copy is a new, independent material (a renderer's own instance).
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    ShaderKind shader = ShaderKind::Lit;

    // ---- properties by name ----
    void SetColor(std::string_view property, Color value);
    // White when never set.
    Color GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property, float fallback = 0) const;
    bool HasFloat(std::string_view property) const;
    void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
    int GetInt(std::string_view property, int fallback = 0) const;
    void SetVector(std::string_view property, Vector4 value);
    Vector4 GetVector(std::string_view property) const;  // zero when never set
    bool HasVector(std::string_view property) const;
    // The picture is not owned; it must outlive its use here.
    void SetTexture(std::string_view property, const Image* image);
    const Image* GetTexture(std::string_view property) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // ---- the main colour and texture ----
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }
    const Image* mainTexture() const;

    // ---- drawing order and mode ----
    // -1 (FromShader) or an explicit queue.
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    // The queue actually used: the explicit one, else Geometry.
    int effectiveRenderQueue() const;
    bool IsTransparent() const { return effectiveRenderQueue() > RenderQueue::LastOpaque; }
    // Sets blend, depth write, keywords and queue together: Transparent uses premultiplied
    // alpha (One, OneMinusSrcAlpha, no depth write, queue 3000); Opaque undoes it.
    void SetSurface(SurfaceMode mode);

    // What the renderer draws with (defaults filled in).
    BlendFactor sourceBlend() const;
    BlendFactor destinationBlend() const;
    bool writesDepth() const;
    int cullMode() const { return GetInt("_Cull", 2); }

private:
    template <class T>
    struct Property {
        std::string name;
        T value;
    };
    template <class T>
    static const T* Find(const std::vector<Property<T>>& list, std::string_view name);
    template <class T>
    static void Put(std::vector<Property<T>>& list, std::string_view name, T value);

    std::vector<Property<Color>> colors_;
    std::vector<Property<float>> floats_;
    std::vector<Property<Vector4>> vectors_;
    std::vector<Property<const Image*>> textures_;
    std::vector<std::string> keywords_;
    int renderQueue_ = RenderQueue::FromShader;
};

// Materials shared by name across the scene ("Wall", "Ground"), made on first request with
// the Lit shader. Level colour schemes change them in one place.
std::shared_ptr<Material> SharedMaterial(std::string_view name);

}  // namespace engine
