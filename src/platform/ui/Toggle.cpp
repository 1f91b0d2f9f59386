/*
 * Keeps a toggle's state, checkmark and group in step. Changes of isOn arrive through one
 * subscription at Changed, which updates the checkmark, lets the group switch the others off, and
 * only then tells onValueChanged. Joining and leaving a group follow enabling and disabling, and
 * registeredIn_ remembers which group the toggle really joined.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace engine::ui {

Toggle::Toggle() {
    // Subscribing delivers the current value at once; skipping it keeps construction from counting
    // as a change.
    watch_ = isOn.Skip(1).Subscribe([this](const bool& on) { Changed(on); });
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowCheckmark();
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group.Get()) {
        registeredIn_ = g;
        g->Register(*this);
    }
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    // registeredIn_ is only compared, never followed, because the group may already be gone; the
    // handle tells whether it is.
    if (ToggleGroup* g = group.Get(); g && g == registeredIn_) g->Unregister(*this);
    registeredIn_ = nullptr;
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = group.Get(); old && old == registeredIn_) old->Unregister(*this);
    registeredIn_ = nullptr;
    group = Handle<ToggleGroup>(newGroup);
    // An inactive toggle just stores the group and joins it in OnEnable.
    if (newGroup && isActiveAndEnabled()) {
        registeredIn_ = newGroup;
        newGroup->Register(*this);
    }
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    ToggleGroup* g = group.Get();
    if (isOn.Value() && g && g == registeredIn_ && !g->allowSwitchOff) return;
    isOn.SetValue(!isOn.Value());
}

void Toggle::Changed(bool on) {
    ShowCheckmark();
    // Only switching on is passed to the group, so the switch-offs it causes do not call back into
    // it.
    if (ToggleGroup* g = group.Get(); on && g && g == registeredIn_) g->NotifyToggleOn(*this);
    onValueChanged.OnNext(on);
}

void Toggle::ShowCheckmark() const {
    if (Graphic* check = graphic.Get()) check->SetEnabled(isOn.Value());
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Handle<Toggle>& h : toggles_)
        if (Toggle* t = h.Get(); t && t->isOn.Value()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    // Walked by index because SetValue runs observers, which may change the list meanwhile.
    for (std::size_t i = 0; i < toggles_.size(); ++i)
        if (Toggle* t = toggles_[i].Get()) t->isOn.SetValue(false);
}

void ToggleGroup::Start() {
    if (allowSwitchOff || AnyTogglesOn()) return;
    for (const Handle<Toggle>& h : toggles_)
        if (Toggle* t = h.Get()) {
            t->isOn.SetValue(true);
            return;
        }
}

void ToggleGroup::Register(Toggle& t) {
    std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h; });
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(Handle<Toggle>(&t));
    // A toggle that joins switched on wins over the one that was on.
    if (t.isOn.Value()) NotifyToggleOn(t);
}

void ToggleGroup::Unregister(Toggle& t) {
    std::erase_if(toggles_, [&t](const Handle<Toggle>& h) { return !h || h.Get() == &t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on) {
    for (std::size_t i = 0; i < toggles_.size(); ++i)
        if (Toggle* t = toggles_[i].Get(); t && t != &on) t->isOn.SetValue(false);
}

}  // namespace engine::ui
