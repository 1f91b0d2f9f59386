#pragma once
// The wandering state, for both sides, and the default one. Every 2 to 3 s of match time it
// picks a random nearby point; a killer that sees someone starts chasing, a survivor that is
// seen starts fleeing (each hand-over gets one 1-in-4 try of a held prop); a survivor
// sometimes goes to press a switch (HumanTouchRange per decision, while presses remain) or
// heads for the exit (HumanOpenRange).
//
// A killer with nobody in sight searches, with its ZombieSearchChance per decision, a place
// survivors must go (KillerSearch) instead of wandering, so it never idles the clock away;
// each search is a "search" line of the timeline.
//
// From its first entry for as long as it exists, it hears "ButtonDown": a killer runs to every
// switch it hears pressed.
#include "foundation/timers/MyTimer.h"
#include "match/ai/KillerSearch.h"
#include "platform/animation/StateMachineBehaviour.h"

class AIControl;
class ButtonProp;
class HumanBase;

class AIStroll : public engine::StateMachineBehaviour {
public:
    static constexpr float kMinDecisionSeconds = 2.0f;
    static constexpr float kMaxDecisionSeconds = 3.0f;
    static constexpr float kWanderRange = 4.0f;

    bool IsInit = false;
    AIControl* player = nullptr;
    MyTimer updateTime;  // time to the next decision
    bool once = true;    // the held prop may be tried at the next hand-over

    ~AIStroll() override;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

    void ButtonDownListener(HumanBase* presser, ButtonProp* button);
    // One try of the held prop at a hand-over to chasing or fleeing.
    void PropOnce();

private:
    void Init(engine::Animator& animator);
    // True when the character leaves for another state this frame.
    bool HandOver();
    void Decide();
    // A killer's search instead of a wander; false: wander.
    bool Search();

    KillerSearch search_;
};
