#pragma once
// Private: the main light's shadow map. Opaque surfaces are drawn, depth only, as seen from
// the sun through an orthographic box fitted around the whole scene; lit surfaces then
// compare their own depth from the sun with the map's to know whether the sun reaches them.
//
// The map has two layers. The still layer holds what stands still (walls, switches; which
// those are, StillCasters says), and the map is aimed at the whole scene, so the camera
// moving redraws nothing. Each frame the map is the still layer with the moving casters
// (characters) drawn over it: the texels they covered in the previous frame are copied back
// from the still layer first, so a frame copies and draws only around the characters.
//
// Costs: the whole still layer is drawn only when the map is aimed anew (the first frame of a
// level, a turned sun); a thing that settles is drawn into it, and where one leaves only its
// box is cleared and drawn again. A frame with only characters moving draws them in one call
// and copies back their boxes (a handful of small copies). One filtered lookup per lit pixel
// (most of the shadows' cost: about 5 ms of a 1280 x 720 frame with two threads). The two
// layers take 2 x 8 MiB. Nothing is allocated per frame.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Matrix4.h"
#include "platform/render/Mesh.h"
#include "platform/window/GlFunctions.h"

namespace engine {

class GlShadowMap {
public:
    // The whole scene is in the map: 2,048 texels over the largest level's 35 m are about as
    // fine as 1,024 over the part a camera sees.
    static constexpr int kSize = 2048;
    // The map's texture unit while surfaces are drawn.
    static constexpr int kTextureUnit = 1;
    // Boxes of texels remembered for copying back from the still layer (overlapping ones are
    // merged); beyond that the whole layer is copied.
    static constexpr std::size_t kMaxBoxes = 64;
    // Room made at once for the moving casters' vertices and indices (more only grows them).
    static constexpr std::size_t kMovingVertices = 16384;
    static constexpr std::size_t kMovingIndices = 49152;

    GlShadowMap();
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Makes both layers' depth textures, their framebuffers and the depth program; false
    // with the reason.
    bool Create(std::string& error);
    bool ready() const { return framebuffer_ != 0; }

    // True when the map is aimed along `towardsSun` around a box holding all of `scene`: the
    // still layer can be kept.
    bool Covers(Vector3 towardsSun, const Bounds& scene) const;
    // Aims the sun's view: light travelling along -towardsSun, the box around `scene` with a
    // margin (characters may step a little beyond what stood still when it was fitted).
    void Fit(Vector3 towardsSun, const Bounds& scene);

    // Draws into the map from here until End(), which gives the caller's framebuffer and
    // viewport back. In between, first the still layer's changes, then the moving casters:
    //   BeginStill: the whole still layer anew (after Fit); Draw each still caster.
    //   BeginStillPatch: clears the part of the still layer under `worldBox` (what left the
    //     layer stood there); Draw the still casters, only that part changes; EndStillPatch.
    //   AddToStill: Draw a caster that joins the layer (its box given).
    //   BeginMoving: the map becomes the still layer again where it changed or where moving
    //     casters were drawn last frame; AddMoving each moving caster, then DrawMoving draws
    //     them all in one call (characters are many small parts, and each draw costs the
    //     software renderer far more than its few triangles).
    void Begin();
    void BeginStill();
    void BeginStillPatch(const Bounds& worldBox);
    void EndStillPatch();
    void AddToStill(const Matrix4& model, const Bounds& worldBox, GLuint vao, GLsizei indexCount);
    void BeginMoving();
    void AddMoving(const Matrix4& model, const Bounds& worldBox, const Mesh& mesh);
    void DrawMoving();
    void Draw(const Matrix4& model, GLuint vao, GLsizei indexCount);
    void End();

    // World position to the map's texture coordinates (x, y) and depth (z), all 0..1.
    const Matrix4& worldToMap() const { return worldToMap_; }
    GLuint texture() const { return texture_; }

private:
    struct TexelBox {
        int x0, y0, x1, y1;
    };
    // Boxes of texels, overlapping ones merged; `all` once there are too many.
    struct Boxes {
        std::vector<TexelBox> boxes;
        bool all = false;
        void Add(const TexelBox& box);
        void Clear() {
            boxes.clear();
            all = false;
        }
    };
    TexelBox TexelsOf(const Bounds& worldBox) const;
    void Target(GLuint framebuffer);
    void CopyStill(const TexelBox& box);

    GLuint texture_ = 0, framebuffer_ = 0;            // the map lit surfaces sample
    GLuint stillTexture_ = 0, stillFramebuffer_ = 0;  // the still layer
    GLuint program_ = 0;
    GLint lightViewProjection_ = -1, model_ = -1;
    GLint savedFramebuffer_ = 0;
    GLint savedViewport_[4] = {};
    bool fitted_ = false;
    Vector3 towardsSun_;
    Bounds fittedBox_;
    Matrix4 lightViewProjectionMatrix_;
    Matrix4 worldToMap_;
    Boxes stale_;  // where the map differs from the still layer: copied back at BeginMoving
    // The moving casters of a frame, in the world's coordinates.
    std::vector<Vector3> movingVertices_;
    std::vector<std::uint32_t> movingIndices_;
    GLuint movingVao_ = 0, movingVertexBuffer_ = 0, movingIndexBuffer_ = 0;
    std::size_t movingVertexCapacity_ = 0, movingIndexCapacity_ = 0;  // of the buffers
};

}  // namespace engine
