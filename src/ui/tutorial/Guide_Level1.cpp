/*
 * Schedules the shared LevelGuide overlay from the first ButtonDown event, whichever switch it
 * names.
 */
#include "ui/tutorial/Guide_Level1.h"

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"

void Guide_Level1::Awake() {
    LevelGuide::Awake();
    EventCenter::AddListener<HumanBase*, ButtonProp*>(GameEvents::ButtonDown, this, &Guide_Level1::OnButtonDown);
}

void Guide_Level1::OnButtonDown(HumanBase*, ButtonProp*) {
    // Further presses, even within the delay, must not queue a second overlay.
    if (scheduled_) return;
    scheduled_ = true;
    Invoke(kDelay, [this] { ShowOverlay(); });
}

void Guide_Level1::StopListening() {
    EventCenter::RemoveListener<HumanBase*, ButtonProp*>(GameEvents::ButtonDown, this, &Guide_Level1::OnButtonDown);
}
