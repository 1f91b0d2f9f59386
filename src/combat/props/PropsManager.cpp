#include "combat/props/PropsManager.h"

#include <string>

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

bool PropsManager::UseProp(HumanBase* human, PropType prop) {
    if (!human || !InRange(prop)) return false;
    Slot& slot = props_[KeyOf(human)][static_cast<std::size_t>(prop)];
    if (slot.exists && !slot.cooldown.IsFinish) return false;
    slot.exists = true;
    ++slot.uses;
    slot.cooldown.ReStart();
    engine::log::Writef("%s 使用道具 %.*s", human->gameObject().name.c_str(),
                        static_cast<int>(PropTypeName(prop).size()), PropTypeName(prop).data());
    return true;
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

const PropsManager::Slot* PropsManager::Find(HumanBase* human, PropType prop) const {
    if (!InRange(prop)) return nullptr;
    auto it = props_.find(KeyOf(human));
    if (it == props_.end()) return nullptr;
    const Slot& slot = it->second[static_cast<std::size_t>(prop)];
    return slot.exists ? &slot : nullptr;
}

std::uint64_t PropsManager::KeyOf(const HumanBase* human) {
    if (!human) return 0;
    const engine::HandleId id = human->Id();
    return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

bool PropsManager::PropReadyJudge(HumanBase* human, PropType prop) const {
    const Slot* slot = Find(human, prop);
    return !slot || slot->cooldown.IsFinish;
}

float PropsManager::GetCdRatio(HumanBase* human, PropType prop) const {
    const Slot* slot = Find(human, prop);
    if (!slot || slot->cooldown.IsFinish) return 0.0f;
    return slot->cooldown.GetRatioRemaining();
}

bool PropsManager::PropExist(HumanBase* human, PropType prop) const { return Find(human, prop) != nullptr; }

int PropsManager::UseCount(HumanBase* human, PropType prop) const {
    const Slot* slot = Find(human, prop);
    return slot ? slot->uses : 0;
}

void PropsManager::Update() {
    const float dt = world().time().unscaledDeltaTime;
    for (auto& [key, slots] : props_)
        for (Slot& slot : slots)
            if (slot.exists) slot.cooldown.OnUpdate(dt);
}
