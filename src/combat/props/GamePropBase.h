#pragma once
// GamePropBase: one character's prop of one kind. It is made on the character's first use of
// the kind and lives, with its cooldown and state, as long as the props manager (one level).
// States: ready (cooldown finished) -> active (StartUsing accepted: cooldown restarted,
// effect applied) -> over (OnOverUsing, at the end of the duration or through BreakOut) ->
// ready again when the cooldown ends. Cooldowns and durations run on real time.
#include "foundation/timers/MyTimer.h"
#include "match/characters/HumanBase.h"
#include "platform/core/Handle.h"



class GamePropBase {
public:
    MyTimer CDTimer;  // created finished: the first use is allowed at once
    engine::Handle<HumanBase> human;

    GamePropBase(HumanBase* owner, float cdTime);
    virtual ~GamePropBase() = default;
    GamePropBase(const GamePropBase&) = delete;
    GamePropBase& operator=(const GamePropBase&) = delete;

    // When the object becomes its character's (its first use): what the kind takes from the
    // match at that moment.
    virtual void OnFirstUse() {}
    // The kind's class name: "Epinephrine", "Shield", "SetTrap", "Radar", "InvisibleCloak".
    virtual const char* TypeName() const = 0;
    // Starts the effect; refused without a word while the cooldown runs.
    virtual void StartUsing() = 0;
    // Interrupts the effect: logs "<type>。。技能中断", then OnOverUsing.
    void BreakOut();
    virtual void OnOverUsing() = 0;
    // Every frame, from the manager: advances the timers by `unscaledDelta` and ends the
    // effect when its time is over.
    virtual void Execute(float unscaledDelta);

    // How many uses were accepted (for the timeline and tests).
    int acceptedUses = 0;

protected:
    // The owner, or null once it has been destroyed.
    HumanBase* User() const { return human.Get(); }
    // Books an accepted use: counts it, logs it and records it on the match's timeline.
    void NoteUse();
};
