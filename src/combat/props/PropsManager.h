#pragma once
// PropsManager: the one way to use (UseProp) or gain (GetProp) a prop. The player's stock of
// each kind lives in the preference store under the kind's name followed by "Num"; AI
// characters use props without any stock.
//
// Present, simplest form: a use is logged and counted per character and kind, with each
// kind's 8 s cooldown on real time (a use during it is refused); the props' effects come
// with the prop kinds.
#include <array>
#include <cstdint>
#include <map>

#include "combat/props/PropType.h"
#include "foundation/singleton/Singleton.h"
#include "foundation/timers/MyTimer.h"

class HumanBase;

class PropsManager : public Singleton<PropsManager> {
public:
    // Every kind's cooldown, seconds of real time, counted from the use.
    static constexpr float kCooldownSeconds = 8.0f;

    // Uses `prop` for `human`; false (and nothing happens) while that kind's cooldown runs.
    bool UseProp(HumanBase* human, PropType prop);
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
    // How many uses of `prop` by `human` were accepted.
    int UseCount(HumanBase* human, PropType prop) const;

    // Advances the cooldowns by the unscaled frame time.
    void Update() override;

private:
    struct Slot {
        bool exists = false;
        int uses = 0;
        MyTimer cooldown{kCooldownSeconds};
    };
    using Slots = std::array<Slot, kPropTypeCount>;
    const Slot* Find(HumanBase* human, PropType prop) const;
    // Characters by handle (index, generation), so a character made after another one was
    // deleted never inherits its props.
    static std::uint64_t KeyOf(const HumanBase* human);

    // A character's entry is made at its first use (the only allocation).
    std::map<std::uint64_t, Slots> props_;
};
