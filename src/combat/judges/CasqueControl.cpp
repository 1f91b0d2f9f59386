/*
 * Shows one skin item at a time on this object in place of the default renderers. SetCasque gives
 * the previous item back to the pool, looks the id up in the mesh table, then applies that id's
 * textures and the layer. The tables are plain lists searched from the front, and the ReadField
 * overloads at the end fill their entries from data.
 */
#include "combat/judges/CasqueControl.h"

#include "match/characters/HumanBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Image.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Visits the whole subtree because a layer is set per object, not inherited from the parent.
void SetLayerRecursively(engine::GameObject& g, int layer) {
    g.layer = layer;
    for (engine::Transform* child : g.transform().children()) SetLayerRecursively(child->gameObject(), layer);
}

// Reads the member `name` into `out` when present.
template <class T>
bool ReadMember(const engine::DataValue& v, std::string_view name, T& out, engine::LoadContext& ctx) {
    // An absent member counts as success and leaves the default in `out`; a present one has to
    // parse.
    if (!v.HasMember(name)) return true;
    using engine::ReadField;
    // Left unqualified so that overloads declared beside T's own type are found along with the
    // engine's.
    return ReadField(v.Member(name), out, ctx);
}

}  // namespace

void CasqueControl::Start() {
    engine::GameObject* m = model.Get();
    engine::Transform* parent = m ? m->transform().parent() : nullptr;
    // The character is looked for on the model's direct parent; the search up from this object
    // serves when there is no model or the model has no parent.
    humanBase = parent ? parent->gameObject().GetComponent<HumanBase>() : gameObject().GetComponentInParent<HumanBase>();
}

void CasqueControl::SetCasque(std::string_view saveId, std::string_view layer) {
    curSkinName = std::string(saveId);
    // Done before anything is spawned, so two items never hang here together.
    if (engine::GameObject* old = item.Get()) world().pool().Return(old);
    item.Reset();
    // An empty id means the default look: no item, textures or layer are applied.
    if (saveId.empty()) {
        DefaultMRsActive(true);
        return;
    }
    DefaultMRsActive(false);
    for (const MeshDatas& entry : mrs) {
        // An entry without an item is passed over, so a later one with the same id can still
        // match. The first usable entry ends the search, even if the pool yields nothing for it.
        if (entry._saveId != saveId || entry.item.empty()) continue;
        engine::GameObject* spawned =
            world().pool().Take(entry.item.path, transform().position(), transform().rotation(), &transform());
        if (spawned) {
            // Puts the item exactly on this transform and clears any offset or scale left from
            // earlier use.
            spawned->transform().SetLocalPosition(engine::Vector3::Zero());
            spawned->transform().SetLocalRotation(engine::Quaternion::Identity());
            spawned->transform().SetLocalScale(engine::Vector3::One());
            item = spawned;
        }
        break;
    }
    ApplyTextures(saveId);
    // Works on `item`, so it has to follow the spawn.
    SetLayer(layer);
}

void CasqueControl::ApplyTextures(std::string_view saveId) {
    for (const TextureDatas& entry : texDatas) {
        if (entry._saveId != saveId) continue;
        for (const Texture_Render& t : entry.lists) {
            engine::MeshRenderer* r = t._render.Get();
            const engine::Sprite* sprite = engine::SpriteLibrary::Get().Find(t.Tex);
            // A missing renderer or sprite skips that one texture and the rest are still applied.
            // Entries with an index other than 0 are ignored.
            if (!r || t.index != 0 || !sprite) continue;
            r->material().SetTexture("_BaseMap", sprite->image);
        }
        // The first entry with this id is the one used; later duplicates are not read.
        return;
    }
}

void CasqueControl::SetLayer(std::string_view layerStr) {
    engine::GameObject* g = item.Get();
    if (!g) return;
    // Any layer name other than "UI" falls back to "Default".
    SetLayerRecursively(*g, engine::LayerFromName(layerStr == "UI" ? "UI" : "Default"));
}

void CasqueControl::DefaultMRsActive(bool flag) {
    for (const auto& r : defaultMRs)
        if (engine::MeshRenderer* mr = r.Get()) mr->SetEnabled(flag);
}

bool ReadField(const engine::DataValue& v, CasqueControl::MeshDatas& out, engine::LoadContext& ctx) {
    if (!v.IsObject()) return ctx.Fail("expected an object {item, _saveId}, got " + v.Describe());
    // The && chain stops at the first member that fails; members read before it keep their new
    // values.
    return ReadMember(v, "item", out.item, ctx) && ReadMember(v, "_saveId", out._saveId, ctx);
}

bool ReadField(const engine::DataValue& v, CasqueControl::Texture_Render& out, engine::LoadContext& ctx) {
    if (!v.IsObject()) return ctx.Fail("expected an object {Tex, _render, index}, got " + v.Describe());
    return ReadMember(v, "Tex", out.Tex, ctx) && ReadMember(v, "_render", out._render, ctx) &&
           ReadMember(v, "index", out.index, ctx);
}

bool ReadField(const engine::DataValue& v, CasqueControl::TextureDatas& out, engine::LoadContext& ctx) {
    if (!v.IsObject()) return ctx.Fail("expected an object {lists, _saveId}, got " + v.Describe());
    return ReadMember(v, "lists", out.lists, ctx) && ReadMember(v, "_saveId", out._saveId, ctx);
}
