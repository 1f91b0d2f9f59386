#pragma once
// The radar, for the killer: a 1 s scan wave, then for 3 s every survivor is shown. A player
// killer sees everyone drawn opaque, with screen-edge markers for those off screen; an AI
// killer puts everyone on its list. 8 s between two uses, counted from the press.
#include <vector>

#include "combat/props/ScreenEdgeHint.h"
#include "combat/props/TimedProp.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
}

class Radar : public TimedProp {
public:
    static constexpr float kCDTime = 8.0f;
    static constexpr float kDurTime = 3.0f;
    static constexpr float kScanSeconds = 1.0f;
    static constexpr float kWaveFrom = 0.1f, kWaveTo = 20.0f;
    static constexpr const char* kEffectTemplate = "Templates/PlayerEffect";

    std::vector<engine::Handle<HumanBase>> humen;  // every character but the user, at the first use
    std::vector<ScreenEdgeHint> posHints;          // one per entry of humen

    explicit Radar(HumanBase* owner);
    ~Radar() override;
    void OnFirstUse() override;
    const char* TypeName() const override { return "Radar"; }

    void StartUsing() override;
    void Execute(float unscaledDelta) override;

    void PosHintShow();
    void PosHintHide();
    // open false: everyone alive becomes visible to a player killer; true: the undiscovered
    // vanish again.
    void FogControl(bool open);
    bool scanning() const { return scanning_; }

protected:
    void Apply(HumanBase&) override {}
    void Undo(HumanBase& user) override;
    void WhileActive(HumanBase& user) override;
    const char* DurationOverText() const override { return "雷达显示结束"; }

private:
    void EndScan(HumanBase& user);
    bool scanning_ = false;
    float scanElapsed_ = 0;
    engine::Handle<engine::GameObject> wave_;
};
