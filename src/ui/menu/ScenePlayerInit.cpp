/*
 * Takes the model component from its own object at start and moves the subtrees of that model's
 * weapon and headgear to the layer named UI, leaving the rest of the model on its own layers.
 */
#include "ui/menu/ScenePlayerInit.h"

#include "combat/judges/CasqueControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "progression/models/ModelParameter.h"

namespace {
void SetLayerBelow(engine::GameObject& object, int layer) {
    object.layer = layer;
    for (engine::Transform* child : object.transform().children()) SetLayerBelow(child->gameObject(), layer);
}
}  // namespace

void ScenePlayerInit::Start() {
    modelParameter = gameObject().GetComponent<ModelParameter>();
    // Without a model there are no slots to read, so nothing is moved.
    if (!modelParameter) return;
    const int ui = engine::LayerFromName("UI");
    for (CasqueControl* slot : {modelParameter->weaponControl, modelParameter->headControl})
        if (slot) SetLayerBelow(slot->gameObject(), ui);
}
