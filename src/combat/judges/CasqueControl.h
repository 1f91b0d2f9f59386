#pragma once
// CasqueControl: one equipment slot of a character model (head, body or weapon). A skin
// identifier picks the item spawned into the slot (from the object pool) and the textures put
// on the model's renderers; with no identifier the model's built-in look shows instead.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldReaders.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine
class HumanBase;

class CasqueControl : public engine::Component {
public:
    // An item of the slot: its template and the skin it belongs to.
    struct MeshDatas {
        engine::TemplateRef item;
        std::string _saveId;
    };
    // A texture for one renderer: the sprite named `Tex` as "_BaseMap" of its material.
    struct Texture_Render {
        std::string Tex;
        engine::Handle<engine::MeshRenderer> _render;
        int index = 0;  // material slot; our renderers have one, so only 0 applies
    };
    struct TextureDatas {
        std::vector<Texture_Render> lists;
        std::string _saveId;
    };

    // ---- editor values ----
    std::vector<engine::Handle<engine::MeshRenderer>> defaultMRs;  // the built-in look
    std::vector<MeshDatas> mrs;
    std::vector<TextureDatas> texDatas;
    engine::Handle<engine::GameObject> model;  // the character model object

    // ---- state ----
    engine::Handle<engine::GameObject> item;  // spawned in the slot now
    HumanBase* humanBase = nullptr;           // the parent of `model`
    std::string curSkinName;

    void Start() override;

    void SetCasque(std::string_view saveId, std::string_view layer);
    // "UI" puts the spawned item on the UI layer (the menus' model view), anything else Default.
    void SetLayer(std::string_view layerStr);
    void DefaultMRsActive(bool flag);

private:
    void ApplyTextures(std::string_view saveId);
};

bool ReadField(const engine::DataValue& v, CasqueControl::MeshDatas& out, engine::LoadContext& ctx);
bool ReadField(const engine::DataValue& v, CasqueControl::Texture_Render& out, engine::LoadContext& ctx);
bool ReadField(const engine::DataValue& v, CasqueControl::TextureDatas& out, engine::LoadContext& ctx);
