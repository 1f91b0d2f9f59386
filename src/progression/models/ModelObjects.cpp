/*
 * Reads catalogue entries, keeps track of the live catalogue and puts copies of its templates
 * under characters. Instance prefers the object that Awake registered and finds or spawns one only
 * when there is none. InstantiateModel then works on an entry the caller took from one of the
 * lists.
 */
#include "progression/models/ModelObjects.h"

#include "foundation/singleton/SpawnedSingleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"
#include "platform/data/RecordFields.h"

namespace {

engine::Handle<ModelObjects> instance;

void SetLayerRecursively(engine::GameObject& g, int layer) {
    g.layer = layer;
    for (engine::Transform* child : g.transform().children()) SetLayerRecursively(child->gameObject(), layer);
}

}  // namespace

bool ReadField(const engine::DataValue& v, ModelObjects::ModelMessage& out, engine::LoadContext& ctx) {
    static const engine::RecordFields<ModelObjects::ModelMessage> fields =
        engine::RecordFields<ModelObjects::ModelMessage>("model")
            .Field("model", &ModelObjects::ModelMessage::model)
            .Field("attackMethod", &ModelObjects::ModelMessage::attackMethod);
    if (!fields.Read(v, out, ctx)) return false;
    // Refused at load, so an entry read from data has a template path by the time InstantiateModel
    // uses it.
    if (out.model.empty()) return ctx.Fail("model: the template is missing");
    return true;
}

ModelObjects* ModelObjects::Instance() {
    if (ModelObjects* live = instance.Get()) return live;
    return FindOrSpawnPersistent<ModelObjects>(kCatalogueFile);
}

void ModelObjects::Awake() { instance = this; }

engine::GameObject* ModelObjects::InstantiateModel(const ModelMessage& entry, engine::Transform& root) const {
    engine::GameObject* model =
        world().Instantiate(entry.model.path, &root, root.position(), root.rotation());
    if (!model) return nullptr;
    model->transform().SetLocalPosition(engine::Vector3::Zero());
    model->transform().SetLocalRotation(engine::Quaternion::Identity());
    // ModelParameter picks the menu or the world look by its own object's layer, so the copy must
    // take the root's layer, children included.
    SetLayerRecursively(*model, root.gameObject().layer);
    return model;
}
