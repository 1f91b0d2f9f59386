#pragma once
// Draws a mesh with a material at its object's transform. Data files give a primitive and a
// colour:
//   { "type": "MeshRenderer", "mesh": "capsule", "color": [0.9, 0.4, 0.2, 1] }
// optionally "material": "Wall" (a SharedMaterial by name instead of an own one),
// "transparent": true, "renderQueue": 3000.
// The renderer draws it while the component is active and enabled, its mesh is not empty and
// the camera's culling mask has the object's layer.
#include <memory>
#include <span>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

namespace engine {

class MeshRenderer final : public Component {
public:
    // ---- editor values (read when the component is created) ----
    PrimitiveType primitive = PrimitiveType::None;  // "mesh"
    Color color = Color::White();                   // "color"
    std::string materialName;                       // "material"
    bool transparent = false;                       // "transparent"
    int renderQueue = RenderQueue::FromShader;      // "renderQueue"

    MeshRenderer();
    ~MeshRenderer() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Mesh* mesh() const { return mesh_.get(); }
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    // nullptr draws nothing (a cleared mesh holder).
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    // The material as shared with other renderers; changes show on all of them.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: a copy of the shared one made on first use (later changes
    // to the shared one no longer show here). A material this renderer made is already its own.
    // Works before Awake too (on an inactive object): the material then has its editor look.
    Material& material();
    // The main colour of the own material.
    void SetColor(Color c) { material().SetColor(c); }

    // Every active, enabled renderer of every world.
    static std::span<MeshRenderer* const> allActive();

private:
    void EnsureMaterial();

    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
