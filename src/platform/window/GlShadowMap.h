#pragma once
// Private: the main light's shadow map. Every opaque surface is drawn once more, depth only,
// as seen from the sun through an orthographic box fitted around the scene; lit surfaces then
// compare their own depth from the sun with the map's to know whether the sun reaches them.
//
// Costs: one depth-only draw per opaque mesh that stands above the ground into a kSize x kSize
// map per frame (about 0.4 ms on the software renderer for a level), and one filtered lookup
// per lit pixel (most of the shadows' cost there: about 5 ms of a 1280 x 720 frame with two
// threads). Nothing is allocated per frame.
#include <string>

#include "platform/render/Matrix4.h"
#include "platform/render/Mesh.h"
#include "platform/window/GlFunctions.h"

namespace engine {

class GlShadowMap {
public:
    static constexpr int kSize = 1024;
    // The map's texture unit while surfaces are drawn.
    static constexpr int kTextureUnit = 1;

    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Makes the depth texture, its framebuffer and the depth program; false with the reason.
    bool Create(std::string& error);
    bool ready() const { return framebuffer_ != 0; }

    // Aims the sun's view: light travelling along -towardsSun. Across the light its box covers
    // `visible` (the part of the scene a camera sees, so the map's texels are spent there);
    // along the light it reaches through all of `scene`, so whatever stands between the sun
    // and a visible point casts its shadow.
    void Fit(Vector3 towardsSun, const Bounds& scene, const Bounds& visible);
    // The part of `scene` seen through `viewProjection` (a camera's): where the corner rays of
    // its view meet the scene's lowest and highest levels, within the scene.
    static Bounds VisiblePart(const Bounds& scene, const Matrix4& viewProjection);
    // Draws into the map from here until End(); the caller's framebuffer and viewport come
    // back at End().
    void Begin();
    void Draw(const Matrix4& model, GLuint vao, GLsizei indexCount);
    void End();

    // World position to the map's texture coordinates (x, y) and depth (z), all 0..1.
    const Matrix4& worldToMap() const { return worldToMap_; }
    GLuint texture() const { return texture_; }

private:
    GLuint texture_ = 0, framebuffer_ = 0, program_ = 0;
    GLint lightViewProjection_ = -1, model_ = -1;
    GLint savedFramebuffer_ = 0;
    GLint savedViewport_[4] = {};
    Matrix4 lightViewProjectionMatrix_;
    Matrix4 worldToMap_;
};

}  // namespace engine
