// Interface layouts as data files: the example layout loads through the template loader
// with every field and reference in place and works; bad values name their field.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/data/SceneBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"

namespace {

using engine::GameObject;
using engine::PointerEvent;
using engine::PointerPhase;
using engine::Vector2;
using engine::World;
namespace ui = engine::ui;

// Builds objects from data in a real world with the interface system attached. Tests assign root
// before they use Find or ClickOn, since both resolve paths beneath it.
class UiData : public ::testing::Test {
protected:
    World world;
    // Constructed from world, so it is declared after it and destroyed before it.
    ui::UiSystem system{world};
    GameObject* root = nullptr;

    void SetUp() override {
        // The loader looks component types up by name, so they are registered before anything is
        // instantiated. This runs again for each test and so has to tolerate repeated
        // registration.
        ui::RegisterUiComponents();
        system.SetScreenSize(1280, 720);
    }
    // Null means either that the path does not exist or that the object there lacks a T. Many
    // callers use the result directly, so a renamed object in the layout file crashes the test
    // instead of failing a check.
    template <class T>
    T* Find(const char* path) {
        engine::Transform* t = root->transform().Find(path);
        return t ? t->gameObject().GetComponent<T>() : nullptr;
    }
    // Presses and releases at the midpoint of two opposite corners, which holds for a rotated box
    // as well. The corners come from the last Layout, so one must have run before.
    void ClickOn(const char* path) {
        const Vector2* c = Find<ui::RectTransform>(path)->ScreenCorners();
        const Vector2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        system.Dispatch(PointerEvent{PointerPhase::Press, 0, centre});
        system.Dispatch(PointerEvent{PointerPhase::Release, 0, centre});
    }
    // Puts one component into an otherwise minimal scene and returns the loader's message, or an
    // empty string if it loads. The component is first in its list, which is why the expected
    // messages say components[0]. A separate World keeps the failed objects away from the
    // fixture's.
    std::string LoadError(const std::string& component) {
        World w;
        std::vector<GameObject*> roots;
        auto err = engine::data::BuildText(
            w, "bad.json", R"({"objects":[{"name":"C","components":[)" + component + "]}]}", 0, nullptr, roots);
        return err ? err->ToString() : "";
    }
};

TEST_F(UiData, TheExampleLayoutLoadsWithItsFieldsAndReferences) {
    root = world.Instantiate("ui/Example", nullptr, {}, {});
    ASSERT_NE(root, nullptr);
    auto* canvas = root->GetComponent<ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, 10);
    ASSERT_NE(root->GetComponent<ui::CanvasScaler>(), nullptr);

    auto* ring = Find<ui::Image>("Panel/ClockRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->type, ui::ImageType::Filled);
    EXPECT_EQ(ring->fillMethod, ui::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(ring->fillAmount, 0.75f);
    EXPECT_EQ(ring->fillOrigin, 2);
    auto* title = Find<ui::Text>("Panel/Title");
    EXPECT_EQ(title->text, "设置 Settings");
    EXPECT_EQ(title->alignment, ui::TextAnchor::UpperCenter);
    EXPECT_FALSE(title->raycastTarget);
    auto* tabs = Find<ui::HorizontalLayoutGroup>("Panel/Toggles");
    EXPECT_FLOAT_EQ(tabs->spacing, 12);

    auto* sound = Find<ui::Toggle>("Panel/Toggles/Sound");
    auto* vibration = Find<ui::Toggle>("Panel/Toggles/Vibration");
    // Compares component addresses: the reference in the file must resolve to the very instance
    // found by path, not to an equal one.
    EXPECT_EQ(sound->group.Get(), Find<ui::ToggleGroup>("Panel/Toggles"));
    EXPECT_TRUE(sound->isOn.Value());
    EXPECT_FALSE(vibration->isOn.Value());
    // No step has run yet, so the checkmark must already match isOn when loading finishes.
    EXPECT_FALSE(vibration->graphic->enabled());

    auto* field = Find<ui::InputField>("Panel/NameField");
    EXPECT_EQ(field->characterLimit, 8);
    EXPECT_EQ(field->textComponent.Get(), Find<ui::Text>("Panel/NameField/Text"));
    EXPECT_TRUE(field->placeholder->enabled());
    EXPECT_FALSE(system.BuildDrawList().quads.empty());
}

TEST_F(UiData, TheExampleLayoutWorks) {
    root = world.Instantiate("ui/Example", nullptr, {}, {});
    ASSERT_NE(root, nullptr);
    world.Step(1 / 60.f);
    // The clicks below aim at laid-out corners, so the rectangles need their positions first.
    system.Layout();
    // Captured by reference, so it is declared before the subscription and outlives it.
    int clicks = 0;
    engine::Subscription s = Find<ui::Button>("Panel/PlayButton")->onClick.Subscribe([&] { ++clicks; });
    ClickOn("Panel/PlayButton");
    EXPECT_EQ(clicks, 1);
    ClickOn("Panel/Toggles/Vibration");
    // Shows that the loaded group reference works: switching Vibration on turns Sound off.
    EXPECT_FALSE(Find<ui::Toggle>("Panel/Toggles/Sound")->isOn.Value());
    ClickOn("Panel/NameField");
    // Nine characters go to the field that the click focused, and its limit of 8 drops the last.
    // The limit counts characters and not bytes, as these take three bytes each in UTF-8.
    system.DispatchText("一二三四五六七八九");
    EXPECT_EQ(Find<ui::InputField>("Panel/NameField")->text(), "一二三四五六七八");
    // The visible Text follows the field at once, without another step or layout.
    EXPECT_EQ(Find<ui::Text>("Panel/NameField/Text")->text, "一二三四五六七八");
}

TEST_F(UiData, BadValuesNameTheFieldAndWhatWasExpected) {
    struct Case {
        const char* component;
        const char* expected;
    };
    // The first three cases check the explanation as well as the field: the allowed names, the
    // rejected number, the expected shape. The last two give a string where another type belongs
    // and check just the path to the field.
    const Case cases[] = {
        {R"({"type":"Image","fillMethod":"Spiral"})",
         "field 'components[0].fillMethod': unknown value 'Spiral' (one of Horizontal, Vertical, Radial360)"},
        {R"({"type":"Text","alignment":12})", "field 'components[0].alignment': value 12 out of range"},
        {R"({"type":"HorizontalLayoutGroup","padding":[1,2]})", "field 'components[0].padding': expected [left, right, top, bottom]"},
        {R"({"type":"Toggle","isOn":"yes"})", "field 'components[0].isOn'"},
        {R"({"type":"RectTransform","sizeDelta":"big"})", "field 'components[0].sizeDelta'"},
    };
    for (const Case& c : cases) {
        const std::string error = LoadError(c.component);
        // A substring match, so the message may carry more around it, such as the file name. A
        // component that loads by mistake gives an empty error and fails here.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
