#pragma once
// The autoplay's use of the player's props, pressed through the prop buttons' rule (one unit
// of stock, only when the prop is ready), as a person would: as a survivor the boost when the
// killer is close, the shield when it is about to strike and the cloak when it sees us; as
// the killer the radar when nobody has been in sight for a while and a trap at a switch.
class HumanBase;
class GameManager;

class AutoplayProps {
public:
    static constexpr float kBoostDistance = 3.0f;
    static constexpr float kShieldDistance = 1.2f;
    static constexpr float kTrapAtSwitch = 1.0f;
    static constexpr float kRadarAfterSeconds = 3.0f;

    void Reset() { unseenSeconds_ = 0; }
    // Once per frame while the match runs; `frame` is the frame's length in seconds.
    void Use(GameManager& match, HumanBase& player, float frame);

private:
    void AsSurvivor(HumanBase& player);
    void AsKiller(GameManager& match, HumanBase& player, float frame);
    float unseenSeconds_ = 0;
};
