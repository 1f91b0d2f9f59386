/*
 * Follows the IsClearBG flag: each notification collects the mesh renderers under this object
 * afresh and enables or disables them, while the objects themselves are left as they are.
 */
#include "ui/settings/EnvirmentDebug.h"

#include <vector>

#include "foundation/settings/DebugSettings.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

void EnvirmentDebug::Start() {
    watch_ = DebugSettings::IsClearBG.Subscribe([this](const bool& clear) { ShowScenery(!clear); });
}

void EnvirmentDebug::ShowScenery(bool shown) {
    std::vector<engine::MeshRenderer*> renderers;
    gameObject().GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* renderer : renderers) renderer->SetEnabled(shown);
}
