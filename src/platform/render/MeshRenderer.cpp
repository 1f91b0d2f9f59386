#include "platform/render/MeshRenderer.h"

#include "platform/render/ActiveList.h"

namespace engine {
namespace {
using Renderers = detail::ActiveList<MeshRenderer>;

void ApplyLook(Material& m, Color color, bool transparent, int renderQueue) {
    m.SetColor(color);
    if (transparent) m.SetSurface(SurfaceMode::Transparent);
    if (renderQueue >= 0) m.SetRenderQueue(renderQueue);
}
}  // namespace

MeshRenderer::MeshRenderer() { Renderers::Made(); }

MeshRenderer::~MeshRenderer() {
    Renderers::Remove(this);
    Renderers::Deleted();
}

void MeshRenderer::Awake() {
    if (!mesh_) mesh_ = PrimitiveMesh(primitive);
    EnsureMaterial();
}

// The material its editor values describe, made on first need: at Awake, or earlier when a
// component asks for it while this renderer's object is still inactive.
void MeshRenderer::EnsureMaterial() {
    if (material_) return;
    if (!materialName.empty()) {
        // The first renderer that names a shared material gives it its look.
        material_ = SharedMaterial(materialName);
        if (!material_->HasColor("_Color")) ApplyLook(*material_, color, transparent, renderQueue);
        return;
    }
    material_ = std::make_shared<Material>(gameObject().name);
    ownsMaterial_ = true;
    ApplyLook(*material_, color, transparent, renderQueue);
}

void MeshRenderer::OnEnable() { Renderers::Add(this); }
void MeshRenderer::OnDisable() { Renderers::Remove(this); }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
    EnsureMaterial();
    if (!ownsMaterial_) {
        material_ = std::make_shared<Material>(*material_);
    }
    ownsMaterial_ = true;
    return *material_;
}

std::span<MeshRenderer* const> MeshRenderer::allActive() { return Renderers::All(); }

}  // namespace engine
