// Toggles and toggle groups: clicks, one-on groups, switching off, the order of the change
// notices, the checkmark, and membership following activation.
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Toggle.h"

using namespace uitest;

namespace {

// Three tabs in one group, 100 pixels wide and side by side from the left edge, with their change
// notices recorded in order. No toggle is on until a test steps the world, clicks or sets a value.
class Toggles : public UiTest {
protected:
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;  // "name:on" / "name:off" from onValueChanged
    // Held for as long as the fixture. The callbacks write into log, and since subs is declared
    // after it, subs is destroyed first.
    std::vector<Subscription> subs;

    void SetUp() override {
        UiTest::SetUp();
        GameObject* row = Element("Tabs", nullptr, At(0, 0, 400, 100));
        group = row->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Tab" + std::to_string(i);
            GameObject* g = Element(name, row, At(static_cast<float>(i) * 100, 0, 100, 100));
            g->AddComponent<Image>();
            auto* check = Element("Check", g, At(10, 10, 20, 20))->AddComponent<Image>();
            // The checkmark lies on top of its tab, so it is kept out of hit testing and the click
            // belongs to the tab underneath.
            check->raycastTarget = false;
            Toggle* t = g->AddComponent<Toggle>();
            t->graphic = Handle<Graphic>(check);
            t->SetGroup(group);
            subs.push_back(t->onValueChanged.Subscribe(
                [this, name](const bool& on) { log.push_back(name + (on ? ":on" : ":off")); }));
            toggles.push_back(t);
        }
    }
    // Aims at the middle of the tab: index 2 covers x 200 to 300 and is clicked at (250, 50).
    void ClickTab(int i) { Click(static_cast<float>(i) * 100 + 50, 50); }
    bool CheckShown(int i) { return toggles[static_cast<std::size_t>(i)]->graphic->enabled(); }
};

TEST_F(Toggles, AGroupKeepsOneOnBeforeTheFirstFrame) {
    EXPECT_FALSE(group->AnyTogglesOn());
    // The group picks its first toggle during the step. Before it nothing is on, which the check
    // above pins down.
    world.Step(1 / 60.f);
    EXPECT_EQ(group->ActiveToggle(), toggles[0]);
    EXPECT_TRUE(CheckShown(0));
    EXPECT_FALSE(CheckShown(1));
}

TEST_F(Toggles, ClickingAnotherSwitchesTheOldOneOffFirst) {
    world.Step(1 / 60.f);
    // Drops what the forced first choice logged, so the comparison below sees the click's notices
    // alone.
    log.clear();
    ClickTab(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Tab0:off", "Tab2:on"}));
    EXPECT_TRUE(toggles[2]->isOn.Value());
    EXPECT_FALSE(toggles[0]->isOn.Value());
    EXPECT_TRUE(CheckShown(2));
    EXPECT_FALSE(CheckShown(0));
    // The one that is on stays on: the group does not allow none.
    ClickTab(2);
    EXPECT_TRUE(toggles[2]->isOn.Value());
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Toggles, AGroupThatAllowsNoneLetsTheOnToggleSwitchOff) {
    // Set before the first step, which would otherwise switch Tab0 on.
    group->allowSwitchOff = true;
    world.Step(1 / 60.f);
    EXPECT_FALSE(group->AnyTogglesOn());  // nothing forced on
    ClickTab(1);
    ClickTab(1);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(log, (std::vector<std::string>{"Tab1:on", "Tab1:off"}));
}

TEST_F(Toggles, SwitchingOnByCodeAndSwitchingAllOff) {
    world.Step(1 / 60.f);
    std::vector<bool> seen;
    // Subscribing to isOn reports the current value at once, unlike onValueChanged, which is why
    // seen begins with false.
    Subscription s = toggles[1]->isOn.Subscribe([&](const bool& on) { seen.push_back(on); });
    toggles[1]->isOn.SetValue(true);
    EXPECT_EQ(group->ActiveToggle(), toggles[1]);
    EXPECT_FALSE(toggles[0]->isOn.Value());
    // Turns off the last toggle too, although this group refuses to let a click do so.
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));  // the first one at subscribing
}

TEST_F(Toggles, AHiddenToggleLeavesTheGroupAndWinsWhenItReturnsSwitchedOn) {
    world.Step(1 / 60.f);
    toggles[2]->gameObject().SetActive(false);
    toggles[2]->isOn.SetValue(true);  // not in the group while hidden
    EXPECT_TRUE(toggles[0]->isOn.Value());
    // Becoming active rejoins the group inside this call, with no step needed. The returning
    // toggle is on, so Tab0 gives way.
    toggles[2]->gameObject().SetActive(true);
    EXPECT_FALSE(toggles[0]->isOn.Value());
    EXPECT_EQ(group->ActiveToggle(), toggles[2]);
}

TEST_F(Toggles, AToggleWithoutAGroupFlipsAndANonInteractableOneDoesNot) {
    // Outside the group a second click can switch the toggle off again. The world is not stepped
    // here, so the group has not forced another tab on.
    toggles[1]->SetGroup(nullptr);
    ClickTab(1);
    ClickTab(1);
    EXPECT_FALSE(toggles[1]->isOn.Value());
    EXPECT_EQ(log, (std::vector<std::string>{"Tab1:on", "Tab1:off"}));
    toggles[1]->interactable = false;
    ClickTab(1);
    EXPECT_FALSE(toggles[1]->isOn.Value());
}

}  // namespace
