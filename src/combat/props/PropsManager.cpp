#include "combat/props/PropsManager.h"

#include <string>

#include "combat/props/Epinephrine.h"
#include "combat/props/InvisibleCloak.h"
#include "combat/props/Radar.h"
#include "combat/props/SetTrap.h"
#include "combat/props/Shield.h"
#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/KeyCatalogue.h"
#include "match/characters/HumanBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

namespace {

bool InRange(PropType prop) {
    const int i = static_cast<int>(prop);
    return i >= 0 && i < kPropTypeCount;
}

std::string StockKey(PropType prop) { return PrefKeys::PropNum.Key(PropTypeName(prop)); }

}  // namespace

std::unique_ptr<GamePropBase> PropsManager::MakeProp(PropType prop, HumanBase* human) {
    switch (prop) {
        case PropType::Epinephrine: return std::make_unique<Epinephrine>(human);
        case PropType::Shield: return std::make_unique<Shield>(human);
        case PropType::SetTrap: return std::make_unique<SetTrap>(human);
        case PropType::Radar: return std::make_unique<Radar>(human);
        case PropType::InvisibleCloak: return std::make_unique<InvisibleCloak>(human);
    }
    return nullptr;
}

bool PropsManager::UseProp(HumanBase* human, PropType prop) {
    if (!human || !InRange(prop)) return false;
    GamePropBase* existing = Find(human, prop);
    const int before = existing ? existing->acceptedUses : 0;
    if (!existing) {
        UsingProp(human, MakeProp(prop, human));
    } else {
        UsingProp(human, PropTypeName(prop));
    }
    const GamePropBase* used = Find(human, prop);
    return used && used->acceptedUses > before;
}

void PropsManager::UsingProp(HumanBase* human, std::unique_ptr<GamePropBase> prop) {
    if (!human || !prop) return;
    CharacterProps& props = propsDic[KeyOf(human)];
    const std::string name = prop->TypeName();
    if (props.find(name) == props.end()) props.emplace(name, std::move(prop));
    props[name]->StartUsing();
}

void PropsManager::UsingProp(HumanBase* human, std::string_view propName) {
    auto character = propsDic.find(KeyOf(human));
    if (character == propsDic.end()) return;
    auto it = character->second.find(propName);
    if (it != character->second.end()) it->second->StartUsing();
}

void PropsManager::GetProp(PropType prop, int num) {
    if (!InRange(prop)) return;
    SetPropNum(prop, PropNum(prop) + num);
    EventCenter::Broadcast<PropType>(GameEvents::PropNumAdd, prop);
}

int PropsManager::PropNum(PropType prop) {
    return engine::Preferences().GetInt(StockKey(prop), PrefKeys::PropNum.defaultValue);
}

void PropsManager::SetPropNum(PropType prop, int num) { engine::Preferences().SetInt(StockKey(prop), num); }

GamePropBase* PropsManager::Find(HumanBase* human, PropType prop) const {
    if (!human || !InRange(prop)) return nullptr;
    auto character = propsDic.find(KeyOf(human));
    if (character == propsDic.end()) return nullptr;
    auto it = character->second.find(PropTypeName(prop));
    return it == character->second.end() ? nullptr : it->second.get();
}

std::uint64_t PropsManager::KeyOf(const HumanBase* human) {
    if (!human) return 0;
    const engine::HandleId id = human->Id();
    return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

bool PropsManager::PropReadyJudge(HumanBase* human, PropType prop) const {
    const GamePropBase* p = Find(human, prop);
    return !p || p->CDTimer.IsFinish;
}

float PropsManager::GetCdRatio(HumanBase* human, PropType prop) const {
    const GamePropBase* p = Find(human, prop);
    if (!p || p->CDTimer.IsFinish) return 0.0f;
    return p->CDTimer.GetRatioRemaining();
}

bool PropsManager::PropExist(HumanBase* human, PropType prop) const { return Find(human, prop) != nullptr; }

void PropsManager::BreakDur(HumanBase* human, PropType prop) {
    if (GamePropBase* p = Find(human, prop)) {
        p->BreakOut();
        return;
    }
    const std::string_view kind = PropTypeName(prop);
    engine::log::Writef("%s。。未使用道具。。%.*s", human ? human->gameObject().name.c_str() : "",
                        static_cast<int>(kind.size()), kind.data());
}

int PropsManager::UseCount(HumanBase* human, PropType prop) const {
    const GamePropBase* p = Find(human, prop);
    return p ? p->acceptedUses : 0;
}

void PropsManager::Update() {
    const float dt = world().time().unscaledDeltaTime;
    for (auto& [key, props] : propsDic)
        for (auto& [name, prop] : props) prop->Execute(dt);
}
