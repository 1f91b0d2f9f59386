/*
 * Animates a pointer arrow and removes it when the switch it marks is pressed. Awake starts an
 * endless height tween and subscribes to ButtonDown, Update adds the spin, and OnButtonDown
 * destroys the whole object.
 */
#include "ui/tutorial/GuideArrow.h"

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "match/level_objects/ButtonProp.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/schedule/Tweens.h"

void GuideArrow::Awake() {
    if (model.IsEmpty())
        if (engine::Transform* child = transform().Find("Model")) model = &child->gameObject();
    if (!model.IsEmpty()) {
        engine::Transform* bobbing = &model->transform();
        // kBobHeight is the end value of y, not an offset: a model at height 1.5 swings between
        // 1.5 and 0.5. The setter reads the position afresh so that x and z are kept.
        engine::DoFloat([bobbing] { return bobbing->position().y; },
                        [bobbing](float y) {
                            engine::Vector3 p = bobbing->position();
                            p.y = y;
                            bobbing->SetPosition(p);
                        },
                        kBobHeight, kBobSeconds, bobbing->gameObject().Id())
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    EventCenter::AddListener<HumanBase*, ButtonProp*>(GameEvents::ButtonDown, this, &GuideArrow::OnButtonDown);
}

void GuideArrow::Update() {
    if (!model.IsEmpty()) model->transform().Rotate({0, kSpinDegreesPerSecond * world().time().deltaTime, 0});
}

void GuideArrow::OnButtonDown(HumanBase*, ButtonProp* button) {
    // Without the empty check, a null button would match an unset target.
    if (target.IsEmpty() || button != target.Get()) return;
    StopListening();
    world().Destroy(&gameObject());
}

void GuideArrow::StopListening() {
    EventCenter::RemoveListener<HumanBase*, ButtonProp*>(GameEvents::ButtonDown, this, &GuideArrow::OnButtonDown);
}

// Runs again after a matching press has already unsubscribed, so removal has to tolerate a repeat.
void GuideArrow::OnDestroy() { StopListening(); }
