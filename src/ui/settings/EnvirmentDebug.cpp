/*
 * Sets the object's active state to the inverse of IsClearBG whenever the subscription reports a
 * value.
 */
#include "ui/settings/EnvirmentDebug.h"

#include "foundation/settings/DebugSettings.h"
#include "platform/core/GameObject.h"

void EnvirmentDebug::Start() {
    watch_ = DebugSettings::IsClearBG.Subscribe([this](const bool& clear) { gameObject().SetActive(!clear); });
}
