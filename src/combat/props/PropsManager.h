#pragma once
// PropsManager: the one way to use (UseProp) or gain (GetProp) a prop. Each character gets
// its own prop object of a kind at its first use of it (GamePropBase); every frame the
// manager ticks all of them on real time. The player's stock of each kind lives in the
// preference store under the kind's name followed by "Num"; only the prop buttons spend it.
// AI characters and the keyboard shortcut use props without any stock.
//
// The level scene carries one manager; it and every prop object go with the level. Before the
// match starts it makes each character's prop objects and the props' effects (traps, bubbles,
// scan waves) ahead, so that a first use in play builds nothing; a made object counts as the
// character's only from its first use.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "combat/props/GamePropBase.h"
#include "match/characters/PropType.h"
#include "foundation/singleton/Singleton.h"

class HumanBase;

class PropsManager : public Singleton<PropsManager> {
public:
    // One character's prop objects, by kind: made ahead or at the first use, and registered
    // (the character's own) from its first use.
    struct CharacterProps {
        std::uint64_t key = 0;  // the character's handle
        std::array<std::unique_ptr<GamePropBase>, kPropTypeCount> made;
        std::array<bool, kPropTypeCount> registered{};
    };
    std::vector<CharacterProps> propsDic;

    void Start() override;
    // Makes the prop objects of `characters` and the props' effects ahead of play.
    void Prewarm(const std::vector<HumanBase*>& characters);

    // Triggers `prop` for `human`, making its prop object of that kind on the first use.
    // Neither stock nor cooldown is consulted here: the kind refuses a use while its
    // cooldown runs. True when the use was accepted.
    bool UseProp(HumanBase* human, PropType prop);
    // Registers `prop` under its type name unless one is registered already, then starts the
    // registered one.
    void UsingProp(HumanBase* human, std::unique_ptr<GamePropBase> prop);
    void UsingProp(HumanBase* human, std::string_view propName);
    // Adds `num` to the player's stock and broadcasts "PropNumAdd".
    void GetProp(PropType prop, int num);
    // The player's stock of `prop`, read from the preference store.
    static int PropNum(PropType prop);
    static void SetPropNum(PropType prop, int num);

    // True when the character never used the kind, else whether its cooldown has finished.
    bool PropReadyJudge(HumanBase* human, PropType prop) const;
    // 0 when never used or ready, else the remaining fraction of the cooldown.
    float GetCdRatio(HumanBase* human, PropType prop) const;
    bool PropExist(HumanBase* human, PropType prop) const;
    // Interrupts the kind's effect; an error in the log when the character never used it.
    void BreakDur(HumanBase* human, PropType prop);
    // The character's prop object of that kind, or null.
    GamePropBase* Find(HumanBase* human, PropType prop) const;
    // How many uses of `prop` by `human` were accepted.
    int UseCount(HumanBase* human, PropType prop) const;

    // Makes the prop object of a kind with its own construction values.
    static std::unique_ptr<GamePropBase> MakeProp(PropType prop, HumanBase* human);

    // Ticks every prop object: Execute with the unscaled frame time.
    void Update() override;

private:
    CharacterProps* Entry(HumanBase* human);
    const CharacterProps* Entry(HumanBase* human) const;
    CharacterProps& EntryFor(HumanBase* human);
    // Characters by handle (index, generation), so a character made after another one was
    // deleted never inherits its props.
    static std::uint64_t KeyOf(const HumanBase* human);
};
