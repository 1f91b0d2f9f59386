/*
 * Showing and hiding switch the root object's own active flag, which IsShown reads back, so no
 * second state can disagree.
 */
#include "ui/panels/BasePanel.h"

#include "platform/core/GameObject.h"

void BasePanel::OnEnter() { Show(); }
void BasePanel::OnPause() {}
void BasePanel::OnResume() {}
void BasePanel::OnExit() { Hide(); }

bool BasePanel::IsShown() const { return gameObject().activeSelf(); }
void BasePanel::Show() { gameObject().SetActive(true); }
void BasePanel::Hide() { gameObject().SetActive(false); }
