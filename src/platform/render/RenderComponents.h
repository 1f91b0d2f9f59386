#pragma once
// Registers MeshRenderer, Camera, Light, ParticleSystem and RenderSettings for data files.
namespace engine {
void RegisterRenderComponents();
}  // namespace engine
