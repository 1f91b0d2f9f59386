#pragma once
// Level 1's guide: 0.5 s after the first switch press the game pauses on the overlay.
#include "ui/tutorial/LevelGuide.h"

class HumanBase;
class ButtonProp;

class Guide_Level1 : public LevelGuide {
public:
    static constexpr float kDelay = 0.5f;

    void Awake() override;

protected:
    void StopListening() override;

private:
    void OnButtonDown(HumanBase* presser, ButtonProp* button);
    bool scheduled_ = false;
};
