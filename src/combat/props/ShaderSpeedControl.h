#pragma once
// The speed trail on a character model: while enabled it writes to every material of the
// model the trail length "_Range" (grows with the distance moved, shrinks by 3 a second when
// standing, 0 to 0.3) and the smoothed direction of movement "forwaddDir". It runs from the
// model's creation; the boost opens it and closes it again; closing takes the trail off.
// A run that draws nothing (headless, the balance sweep) does not follow the trail at all.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace engine {
class Material;
}

class ShaderSpeedControl : public engine::Component {
public:
    static constexpr float kMaxRange = 0.3f;
    std::vector<engine::Material*> allMats;
    engine::Vector3 lastPos;
    float range = 0;
    engine::Vector3 dir;

    void Awake() override;
    void Update() override;

    void OpenSpeedEffect();
    void CloseSpeedEffect();
    void ReGetMaterials();
    void WriteDataToMaterials();

private:
    float writtenRange_ = 0;  // what the materials hold
    engine::Vector3 writtenDir_;
};
