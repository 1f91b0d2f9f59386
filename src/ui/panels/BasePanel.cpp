/*
 * Shows and hides a panel's object, with open_ keeping the log to real changes: a repeated Show()
 * or Hide() sets the object's state again but writes no second line.
 */
#include "ui/panels/BasePanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void BasePanel::OnEnter() { Show(); }
void BasePanel::OnPause() {}
void BasePanel::OnResume() {}
void BasePanel::OnExit() { Hide(); }

bool BasePanel::IsShown() const { return gameObject().activeSelf(); }
void BasePanel::Show() {
    gameObject().SetActive(true);
    if (open_) return;
    open_ = true;
    engine::log::Writef("panel: open %s", gameObject().name.c_str());
}

void BasePanel::Hide() {
    gameObject().SetActive(false);
    // Hiding a panel that was never shown, as StarsPopup does in Awake, logs no close.
    if (!open_) return;
    open_ = false;
    engine::log::Writef("panel: close %s", gameObject().name.c_str());
}
