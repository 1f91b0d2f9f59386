/*
 * Scales `angle` by the match's frame time: at 120, a 0.5 s step turns 60 degrees.
 */
#include "combat/effects/RotateObj.h"

#include "match/controller/GameManager.h"
#include "platform/core/Transform.h"

void RotateObj::Update() { transform().Rotate({0, angle * GameManager::DeltaTime(), 0}); }
