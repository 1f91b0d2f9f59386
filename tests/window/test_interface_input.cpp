// The window's input reaching the interface toolkit: presses on elements are the
// interface's, presses on empty screen the game's; typed text, editing keys and the
// clipboard reach the focused field.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/InterfaceInput.h"

namespace {

using namespace engine;

class InterfaceInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScreenInfo::Set(1280, 720);
        Input::Reset();
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<ui::Canvas>();
    }
    void TearDown() override { Input::Reset(); }

    // A rectangle with its top-left corner at (x, y) in top-left pixels.
    GameObject* Element(const char* name, float x, float y, float w, float h) {
        GameObject* g = world.CreateObject(name, &canvas->transform());
        ui::RectTransform& r = ui::EnsureRect(*g);
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.anchoredPosition = {x, y};
        r.sizeDelta = {w, h};
        g->AddComponent<ui::Image>();
        return g;
    }
    // One frame: the input fed as the window would, handed to the interface, then the step.
    template <class Feed>
    void Frame(Feed feed) {
        Input::BeginFrame();
        feed();
        FeedInterface(ui, world);
        world.Step(1 / 60.0f);
    }
    // Top-left pixels to the bottom-left screen points the input speaks in.
    static Vector2 Screen(float x, float y) { return ScreenInfo::FlipY({x, y}); }

    World world;
    ui::UiSystem ui{world};
    GameObject* canvas = nullptr;
};

TEST_F(InterfaceInputTest, PressOnAButtonIsTheInterfacesAndClicksIt) {
    auto* button = Element("Button", 100, 50, 200, 80)->AddComponent<ui::Button>();
    int clicks = 0;
    Subscription s = button->onClick.Subscribe([&] { ++clicks; });
    world.Step(1 / 60.0f);
    // (150, 90) from the top-left is inside; bottom-left it is (150, 630).
    Frame([] { Input::PointerDown(Screen(150, 90)); });
    EXPECT_TRUE(Input::pointerClaimed());
    Frame([] { Input::PointerUp(Screen(150, 90)); });
    EXPECT_EQ(clicks, 1);
    // The same x at the mirrored height is empty screen: a touch for the game.
    Frame([] { Input::PointerDown(Screen(150, 630)); });
    EXPECT_FALSE(Input::pointerClaimed());
    EXPECT_TRUE(ui.GameTouchBeganThisFrame() || ui.gameTouch().down);
    Frame([] { Input::PointerUp(Screen(150, 630)); });
    EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceInputTest, AQuickClickWithinOneFrameStillClicks) {
    auto* button = Element("Button", 0, 0, 300, 300)->AddComponent<ui::Button>();
    int clicks = 0;
    Subscription s = button->onClick.Subscribe([&] { ++clicks; });
    world.Step(1 / 60.0f);
    Frame([] {
        Input::PointerDown(Screen(10, 10));
        Input::PointerUp(Screen(10, 10));
    });
    EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceInputTest, TypingEditingAndPasteReachTheFocusedField) {
    GameObject* g = Element("Name", 100, 100, 400, 50);
    GameObject* label = world.CreateObject("Text", &g->transform());
    ui::EnsureRect(*label).StretchToParent();
    auto* shown = label->AddComponent<ui::Text>();
    auto* field = g->AddComponent<ui::InputField>();
    field->textComponent = Handle<ui::Text>(shown);
    field->characterLimit = 6;
    world.Step(1 / 60.0f);
    Frame([] {
        Input::PointerDown(Screen(120, 120));
        Input::PointerUp(Screen(120, 120));
    });
    ASSERT_TRUE(field->isFocused());
    Frame([] {
        Input::TypeText("夜间");
        Input::TypeText("ab");
        Input::KeyDown(Key::Backspace);
        Input::KeyDown(Key::Backspace, true);
    });
    EXPECT_EQ(field->text(), "夜间");
    Input::SetClipboardText("追逐者们");
    Frame([] {
        Input::KeyDown(Key::LeftCtrl);
        Input::KeyDown(Key::V);
    });
    EXPECT_EQ(field->text(), "夜间追逐者们");
    Frame([] {
        Input::KeyUp(Key::V);
        Input::KeyDown(Key::V);  // the limit of 6 code points is reached: nothing more
    });
    EXPECT_EQ(field->text(), "夜间追逐者们");
    Input::SetClipboardText("");
    Frame([] { Input::KeyDown(Key::C); });  // Ctrl is still held
    EXPECT_EQ(Input::clipboardText(), "夜间追逐者们");
}

}  // namespace
