#pragma once
// ModelObjects: the model catalogue. Three lists of model templates with the attack judge
// each hands its character: `Animal` (animal-looking survivors, worn only by AI characters),
// `general` (the survivors; entry i is survivor i of the roster) and `killerModel` (the
// killers; entry i is killer i). Team 0 means `general`, team 1 `killerModel`.
// Design data: the file "progression/ModelObjects", a template whose one object carries it.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/FieldReaders.h"

namespace engine {
class GameObject;
class Random;
class Transform;
}  // namespace engine
class HumanBase;

class ModelObjects : public engine::Component {
public:
    static constexpr const char* kCatalogueFile = "progression/ModelObjects";
    static constexpr int kSurvivorTeam = 0;
    static constexpr int kKillerTeam = 1;

    struct ModelMessage {
        engine::TemplateRef model;  // the model's template
        std::string attackMethod;   // "gun", "dun", "hook", anything else the melee swing
    };

    // ---- editor values ----
    std::vector<ModelMessage> Animal;
    std::vector<ModelMessage> general;
    std::vector<ModelMessage> killerModel;

    // The live catalogue (the catalogue file on first use).
    static ModelObjects* Instance();
    void Awake() override;

    const std::vector<ModelMessage>& GetTeam(int team) const { return team == kKillerTeam ? killerModel : general; }
    // A copy of `entry` under `root` at its origin, with the template's own scale and the
    // root's layer; nullptr (logged) when the template does not load.
    engine::GameObject* InstantiateModel(const ModelMessage& entry, engine::Transform& root) const;
};

bool ReadField(const engine::DataValue& v, ModelObjects::ModelMessage& out, engine::LoadContext& ctx);
