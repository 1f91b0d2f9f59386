#pragma once
// HelpRebone: the rescue point left where an AI survivor fell (taken from the pool by the
// match controller, returned when done). Team mates standing within `radio` with no wall in
// between advance the rescue by match time x their rescue speed; several rescuers add up and
// progress stays while nobody is in range. The rescue is credited to the player when the
// player took part.
#include <vector>

#include "foundation/timers/MyTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class CameraFllow;
class GameManager;

namespace engine {
class GameObject;
}
class HumanBase;

class HelpRebone : public engine::Component {
public:
    float radio = 1.0f;
    HumanBase* helpHuman = nullptr;
    float helpTime = 3.0f;
    MyTimer timer;
    MyTimer effectTimer;
    engine::GameObject* panelRoot = nullptr;
    // The sparkle: the child objects carrying a particle system (shown while someone made
    // progress in the last 0.4 s).
    std::vector<engine::GameObject*> pss;
    std::vector<HumanBase*> helpHumans;  // capacity reserved once

    static constexpr float EffectSeconds = 0.4f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void FacePanelToCamera();
    bool CanReach(const HumanBase& human) const;
    void Track(HumanBase* human, bool inReach);
    void ShowSparkle(bool visible);
    void Finish();
    bool finished_ = false;
    // Found when the point is placed (it is pooled): the scene does not change in a match.
    engine::Handle<GameManager> match_;
    engine::Handle<CameraFllow> camera_;
};
