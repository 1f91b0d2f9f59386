#pragma once
// PropsManager: the one way to use (UseProp) or gain (GetProp) a prop. Each character gets
// its own prop object of a kind at its first use of it (GamePropBase); every frame the
// manager ticks all of them on real time. The player's stock of each kind lives in the
// preference store under the kind's name followed by "Num"; only the prop buttons spend it.
// AI characters and the keyboard shortcut use props without any stock.
//
// The level scene carries one manager; it and every prop object go with the level.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "combat/props/GamePropBase.h"
#include "combat/props/PropType.h"
#include "foundation/singleton/Singleton.h"

class HumanBase;

class PropsManager : public Singleton<PropsManager> {
public:
    // Per character (by handle), per type name: its prop objects.
    using CharacterProps = std::map<std::string, std::unique_ptr<GamePropBase>, std::less<>>;
    std::map<std::uint64_t, CharacterProps> propsDic;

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
    // Characters by handle (index, generation), so a character made after another one was
    // deleted never inherits its props.
    static std::uint64_t KeyOf(const HumanBase* human);
};
