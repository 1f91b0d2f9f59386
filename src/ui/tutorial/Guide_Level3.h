#pragma once
// Level 3's guide, for the player as the killer: 0.5 s after the killer is shown the game
// pauses on the overlay, with every survivor drawn fully visible; the tap makes them fully
// transparent again, as the killer sees them. When the reveal picks another killer the guide
// goes without showing.
#include "ui/tutorial/LevelGuide.h"

class HumanBase;

class Guide_Level3 : public LevelGuide {
public:
    static constexpr float kDelay = 0.5f;

    void Awake() override;

protected:
    void OnOverlayTapped() override;
    void StopListening() override;

private:
    void OnKillerShow(HumanBase* killer);
    void SetSurvivorsAlpha(float alpha);
    bool scheduled_ = false;
};
