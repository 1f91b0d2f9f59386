#pragma once
// The prop gift after a won level ("FreePropPanel"): on levels 10, 14, 18 ... (every fourth
// from 10), once per level number, 2 units of a random kind for a rewarded video. The miss
// button appears after 2.5 s.
#include "ui/unlock/PropPopup.h"

class FreePropUI : public PropPopup {
public:
    static constexpr int kUnits = 2;
    // A won `level` offers the gift (when it was not offered for that level last time).
    static bool LevelOffers(int level);

    void OnEnter() override;
    void OnGetButtonClicked();
    void OnMissButtonClicked() { Close(); }

private:
    void Wire();
    bool wired_ = false;
    engine::Handle<engine::GameObject> getButton, missButton;
};
