/*
 * Waits for the KillerShow event and either schedules the overlay or destroys the guide, depending
 * on who the killer is. The base class handles the tap and calls back OnOverlayTapped, which hides
 * the survivors again.
 */
#include "ui/tutorial/Guide_Level3.h"

#include <vector>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "match/attributes/AnimControl.h"
#include "match/characters/HumanBase.h"
#include "match/characters/PlayerControl.h"
#include "platform/core/World.h"

void Guide_Level3::Awake() {
    LevelGuide::Awake();
    EventCenter::AddListener<HumanBase*>(GameEvents::KillerShow, this, &Guide_Level3::OnKillerShow);
}

// The lesson is the killer's: when the reveal makes someone else the killer, the guide goes.
void Guide_Level3::OnKillerShow(HumanBase* killer) {
    if (scheduled_) return;
    // A null killer fails the cast as well and removes the guide.
    if (!dynamic_cast<PlayerControl*>(killer)) {
        StopListening();
        world().Destroy(&gameObject());
        return;
    }
    scheduled_ = true;
    Invoke(kDelay, [this] {
        ShowOverlay();
        SetSurvivorsAlpha(1);
    });
}

void Guide_Level3::OnOverlayTapped() { SetSurvivorsAlpha(0); }

void Guide_Level3::SetSurvivorsAlpha(float alpha) {
    std::vector<HumanBase*> characters;
    world().FindObjectsOfType(characters);
    // Zombies keep their material, as do characters without an animControl.
    for (HumanBase* character : characters)
        if (!character->IsZombie() && character->animControl) character->animControl->SetMaterial(alpha);
}

void Guide_Level3::StopListening() {
    EventCenter::RemoveListener<HumanBase*>(GameEvents::KillerShow, this, &Guide_Level3::OnKillerShow);
}
