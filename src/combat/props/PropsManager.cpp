/*
 * Keeps one entry per character in propsDic, with a slot per prop kind, and routes a use to the
 * object in that slot. Prewarm can fill a slot ahead of play, yet Find ignores it until UsingProp
 * sets its registered flag at the first use. From then on Update ticks the object and later uses
 * start the same one. The stock functions stand apart: they work on the preference store and touch
 * no entry.
 */
#include "combat/props/PropsManager.h"

#include <array>
#include <string>

#include "combat/props/Epinephrine.h"
#include "combat/props/InvisibleCloak.h"
#include "combat/props/Radar.h"
#include "combat/props/SetTrap.h"
#include "combat/props/Shield.h"
#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/KeyCatalogue.h"
#include "match/controller/MatchPuppet.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchPause.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/World.h"
#include "platform/store/PreferenceStore.h"

namespace {

bool InRange(PropType prop) {
    const int i = static_cast<int>(prop);
    return i >= 0 && i < kPropTypeCount;
}

// The stock keys ("EpinephrineNum", ...), made once: the buttons and the autoplay read them
// in play.
const std::string& StockKey(PropType prop) {
    // The static is built at the first call and only read afterwards. The index is not checked
    // here, so callers must test InRange first.
    static const std::array<std::string, kPropTypeCount> keys = [] {
        std::array<std::string, kPropTypeCount> made;
        for (int i = 0; i < kPropTypeCount; ++i) made[static_cast<std::size_t>(i)] = PrefKeys::PropNum.Key(PropTypeName(static_cast<PropType>(i)));
        return made;
    }();
    return keys[static_cast<std::size_t>(prop)];
}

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

namespace {

// The kind whose class is named `name`; -1 for none.
int KindIndex(std::string_view name) {
    // The names compared are those of PropTypeName, so a prop class's TypeName must match its
    // kind's name exactly, or UsingProp drops the object.
    for (int i = 0; i < kPropTypeCount; ++i)
        if (PropTypeName(static_cast<PropType>(i)) == name) return i;
    return -1;
}

// Spawned by the props in play: made ahead, per match.
constexpr int kTrapsAhead = 2;
constexpr int kWavesAhead = 1;

}  // namespace

void PropsManager::Start() {
    if (GameManager* match = world().FindObjectOfType<GameManager>()) Prewarm(match->humanBases);
}

void PropsManager::Prewarm(const std::vector<HumanBase*>& characters) {
    // Room for four characters beyond the list keeps the entries from moving while they are added.
    // A reference from EntryFor holds only until the vector grows.
    propsDic.reserve(characters.size() + 4);
    for (HumanBase* h : characters) {
        if (!h) continue;
        CharacterProps& entry = EntryFor(h);
        for (int k = 0; k < kPropTypeCount; ++k) {
            auto& made = entry.made[static_cast<std::size_t>(k)];
            // A filled slot is kept, so a repeated call does not replace an object already in use.
            if (!made) made = MakeProp(static_cast<PropType>(k), h);
        }
    }
    engine::ObjectPool& pool = world().pool();
    pool.Prewarm(SetTrap::kTemplate, kTrapsAhead);
    pool.Prewarm(Radar::kEffectTemplate, kWavesAhead);
    pool.Prewarm(Shield::kTemplate, static_cast<int>(characters.size()));
}

PropsManager::CharacterProps* PropsManager::Entry(HumanBase* human) {
    const std::uint64_t key = KeyOf(human);
    for (CharacterProps& e : propsDic)
        if (e.key == key) return &e;
    return nullptr;
}

const PropsManager::CharacterProps* PropsManager::Entry(HumanBase* human) const {
    return const_cast<PropsManager*>(this)->Entry(human);
}

PropsManager::CharacterProps& PropsManager::EntryFor(HumanBase* human) {
    if (CharacterProps* e = Entry(human)) return *e;
    CharacterProps& made = propsDic.emplace_back();
    made.key = KeyOf(human);
    return made;
}

bool PropsManager::UseProp(HumanBase* human, PropType prop) {
    // An online match's props are its host's to use.
    if (!human || !InRange(prop) || match_puppet::Active()) return false;
    GamePropBase* existing = Find(human, prop);
    // StartUsing returns nothing, so acceptance is read from the counter: 3 before and 4 after is
    // a use, 3 and 3 a refusal. A kind not yet registered counts from 0.
    const int before = existing ? existing->acceptedUses : 0;
    if (!existing) {
        CharacterProps& entry = EntryFor(human);
        auto& made = entry.made[static_cast<std::size_t>(prop)];
        // Moving the object made ahead empties its slot for a moment; UsingProp finds the same
        // entry and puts the object back. MakeProp runs only when the slot was empty.
        UsingProp(human, made ? std::move(made) : MakeProp(prop, human));
    } else {
        UsingProp(human, PropTypeName(prop));
    }
    const GamePropBase* used = Find(human, prop);
    return used && used->acceptedUses > before;
}

void PropsManager::UsingProp(HumanBase* human, std::unique_ptr<GamePropBase> prop) {
    if (!human || !prop) return;
    const int kind = KindIndex(prop->TypeName());
    if (kind < 0) return;
    CharacterProps& entry = EntryFor(human);
    const auto k = static_cast<std::size_t>(kind);
    // When the kind is already registered, the object passed in is dropped as this call ends and
    // the registered one starts, with its timers as they stand.
    if (!entry.registered[k]) {
        entry.made[k] = std::move(prop);
        entry.registered[k] = true;
        // OnFirstUse must come before StartUsing: the radar, for one, fills its list of characters
        // there.
        entry.made[k]->OnFirstUse();
    }
    entry.made[k]->StartUsing();
}

void PropsManager::UsingProp(HumanBase* human, std::string_view propName) {
    // This overload creates nothing; an unknown name, or a kind the character has not used yet, is
    // ignored.
    CharacterProps* entry = Entry(human);
    const int kind = KindIndex(propName);
    if (!entry || kind < 0 || !entry->registered[static_cast<std::size_t>(kind)]) return;
    entry->made[static_cast<std::size_t>(kind)]->StartUsing();
}

void PropsManager::GetProp(PropType prop, int num) {
    if (!InRange(prop)) return;
    SetPropNum(prop, PropNum(prop) + num);
    // The new stock is stored before the broadcast, so a listener that reads PropNum gets the new
    // number: 2 held and 3 gained reads 5.
    EventCenter::Broadcast<PropType>(GameEvents::PropNumAdd, prop);
}

int PropsManager::PropNum(PropType prop) {
    if (!InRange(prop)) return 0;
    return engine::Preferences().GetInt(StockKey(prop), PrefKeys::PropNum.defaultValue);
}

void PropsManager::SetPropNum(PropType prop, int num) {
    if (InRange(prop)) engine::Preferences().SetInt(StockKey(prop), num);
}

GamePropBase* PropsManager::Find(HumanBase* human, PropType prop) const {
    if (!human || !InRange(prop)) return nullptr;
    const CharacterProps* entry = Entry(human);
    const auto k = static_cast<std::size_t>(prop);
    // An object made ahead but not yet used is reported as null, so the queries below treat that
    // kind as never used.
    return entry && entry->registered[k] ? entry->made[k].get() : nullptr;
}

std::uint64_t PropsManager::KeyOf(const HumanBase* human) {
    if (!human) return 0;
    const engine::HandleId id = human->Id();
    // The generation fills the upper 32 bits and the index the lower: generation 2 with index 5
    // gives 8589934597. The same index under a new generation is therefore another key.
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
    // Props run on real time, but not through the player's pause.
    if (MatchPause::Paused()) return;
    const float dt = world().time().unscaledDeltaTime;
    // Execute must not add an entry to propsDic: growth would invalidate this loop's iterators.
    for (CharacterProps& entry : propsDic)
        for (int k = 0; k < kPropTypeCount; ++k)
            if (entry.registered[static_cast<std::size_t>(k)]) entry.made[static_cast<std::size_t>(k)]->Execute(dt);
}
