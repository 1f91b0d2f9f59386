#pragma once
// Toggles and toggle groups.
//
// A toggle's state is isOn; its checkmark graphic is enabled while it is on. A click flips
// it, except that a toggle of a group that does not allow switching off stays on. Every
// change (by click, by code, by the group) is told to isOn's observers (which are also
// called at once on subscribing) and to onValueChanged (which is not). Switching a grouped
// toggle on switches the group's other toggles off first. Toggles belong to their group
// while they are active and enabled; a group that must keep one on switches its first toggle
// on before its first frame when none is.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/reactive/Observable.h"
#include "platform/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle final : public Selectable {
public:
    Toggle();

    ReactiveProperty<bool> isOn;
    Subject<bool> onValueChanged;
    Handle<Graphic> graphic;    // the checkmark
    Handle<ToggleGroup> group;  // set through SetGroup once live

    void SetGroup(ToggleGroup* newGroup);
    void OnPointerClick(const PointerEvent&) override;

    void Awake() override;
    void Start() override { ShowCheckmark(); }  // a checkmark set by code after AddComponent
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed(bool on);
    void ShowCheckmark() const;

    ToggleGroup* registeredIn_ = nullptr;
    Subscription watch_;
};

class ToggleGroup final : public UiBehaviour {
public:
    ToggleGroup() : UiBehaviour(UiKind::Other) {}

    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The first toggle of the group that is on; nullptr when none.
    Toggle* ActiveToggle() const;
    // Switches every toggle of the group off, whatever allowSwitchOff says.
    void SetAllTogglesOff();
    const std::vector<Handle<Toggle>>& toggles() const { return toggles_; }

    void Start() override;

    // ---- used by Toggle ----
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    void NotifyToggleOn(Toggle& t);

private:
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine::ui
