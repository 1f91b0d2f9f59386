#include "combat/effects/RotateUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

void RotateUI::Start() {
    rt = gameObject().GetComponent<engine::ui::RectTransform>();
    angleV = {0, 0, -angle};
}

// A rectangle turns with its object's rotation about z.
void RotateUI::Update() {
    if (rt) transform().Rotate(angleV * world().time().deltaTime);
}
