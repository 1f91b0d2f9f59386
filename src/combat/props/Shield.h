#pragma once
// The shield, for survivors: a bubble for 4 s that absorbs one killing blow (the blow's
// "WillKillPlayer" adds one health, so the catch 0.2 s later leaves the survivor standing)
// and then bursts at once; 8 s between two uses.
#include "combat/props/TimedProp.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
}

class Shield : public TimedProp {
public:
    static constexpr float kCDTime = 8.0f;
    static constexpr float kDurTime = 4.0f;
    static constexpr const char* kTemplate = "Templates/shield";
    engine::Handle<engine::GameObject> shieldIns;  // the bubble in use

    // Listens to "WillKillPlayer" for its whole life; only a blow while the bubble is up counts.
    explicit Shield(HumanBase* owner);
    ~Shield() override;
    const char* TypeName() const override { return "Shield"; }

    // On "WillKillPlayer": absorbs the blow when it is aimed at this shield's wearer.
    void ShieldProtect(HumanBase* hb);

protected:
    void Apply(HumanBase& user) override;
    void Undo(HumanBase& user) override;
    void WhileActive(HumanBase& user) override;
    const char* DurationOverText() const override { return "护盾时长结束"; }

};
