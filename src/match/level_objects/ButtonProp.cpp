/*
 * Carries out a switch's single press: PlayAction marks it used, broadcasts the press and starts a
 * routine that sinks and recolours the model. The disabled collider doubles as the sign that a
 * switch is used up or not yet live, so SetColl also decides whether a press can happen.
 */
#include "match/level_objects/ButtonProp.h"

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace {
constexpr engine::Color kUnpressed{1, 0, 0, 1};
constexpr engine::Color kPressed{0, 1, 0, 1};
}  // namespace

void ButtonProp::PlayAction(HumanBase* human) {
    // Must come before isTouch, which reads the collider and reports an unfound one as untouched.
    FindParts();
    if (isTouch()) return;
    // A press happens once, whoever calls it (the trigger also switches the collider off).
    if (coll) coll->SetEnabled(false);
    pressed = true;
    if (human && human->IsMe()) {
        if (GameManager* match = world().FindObjectOfType<GameManager>()) ++match->gameDataCount.clickTrigger;
    }
    EventCenter::Broadcast<HumanBase*, ButtonProp*>(GameEvents::ButtonDown, human, this);
    StartRoutine(PressRoutine());
}

void ButtonProp::SetColl(bool flag) {
    FindParts();
    if (coll) coll->SetEnabled(flag);
}

void ButtonProp::SetMatColor(engine::Color color) {
    matColor = color;
    if (!model) return;
    if (auto* renderer = model->GetComponentInChildren<engine::MeshRenderer>(true))
        renderer->material().SetColor("_BaseColor", color);
}

engine::Routine ButtonProp::PressRoutine() {
    // Turns the depth into a world height: a switch at 1.0 with a depth of 0.1 ends at 0.9. A
    // second run would subtract that height instead of the depth, so this relies on one press.
    targetY = transform().position().y - targetY;
    const float endY = targetY;
    const float startY = model ? model->transform().position().y : endY;
    for (float elapsed = 0; elapsed < PressSeconds;) {
        float t = elapsed / PressSeconds;
        if (model) {
            engine::Vector3 p = model->transform().position();
            p.y = engine::Mathf::LerpUnclamped(startY, endY, t);
            model->transform().SetPosition(p);
        }
        SetMatColor(engine::Color::Lerp(kUnpressed, kPressed, t));
        co_await engine::NextFrame();
        elapsed += world().time().deltaTime;
    }
    // The loop ends before it draws a step at full time, so the exact end height and colour are
    // set afterwards.
    if (model) {
        engine::Vector3 p = model->transform().position();
        p.y = endY;
        model->transform().SetPosition(p);
    }
    SetMatColor(kPressed);
}
