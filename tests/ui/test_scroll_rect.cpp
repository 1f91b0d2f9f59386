// A scrolling list: drags (from its controls too) and the wheel move it within its rows'
// span, a press that becomes a drag clicks nothing, and only whole rows show and take presses.
#include <vector>

#include "UiTestSupport.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenInfo.h"
#include "platform/ui/ScrollRect.h"

namespace uitest {
namespace {

class ScrollRectTest : public UiTest {
protected:
    static constexpr int kRows = 6;
    static constexpr float kRow = 100;

    void SetUp() override {
        UiTest::SetUp();
        engine::ScreenInfo::Set(1280, 720);
        engine::Input::BeginFrame();
        // A 400 x 300 view at (100, 100) over six rows of 100: three show at a time.
        GameObject* view = Element("View", nullptr, At(100, 100, 400, 300));
        view->AddComponent<Image>()->raycastTarget = true;
        list = view->AddComponent<ScrollRect>();
        GameObject* content = Element("Content", view, At(0, 0, 400, kRows * kRow));
        list->content = &RectOf(*content->AddComponent<Image>());
        for (int i = 0; i < kRows; ++i) {
            rows.push_back(ButtonAt("Row" + std::to_string(i), content, At(0, i * kRow, 400, kRow)));
            subscriptions.push_back(rows.back()->onClick.Subscribe([this, i] { clicked.push_back(i); }));
        }
        Frame();
    }
    void TearDown() override { engine::Input::BeginFrame(); }

    // One frame: the list reads the last layout, then the interface is laid out again.
    void Frame() {
        ui.Layout();
        world.Step(1 / 60.f);
        ui.Layout();
    }
    float Offset() const { return list->content->anchoredPosition.y; }
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (int i = 0; i < kRows; ++i) {
            auto* group = rows[static_cast<std::size_t>(i)]->gameObject().GetComponent<CanvasGroup>();
            if (!group || group->alpha > 0) out.push_back(i);
        }
        return out;
    }
    void Drag(float x, float fromY, float toY) {
        Press(x, fromY);
        for (float y = fromY; fromY > toY ? y > toY : y < toY; y += fromY > toY ? -25.f : 25.f)
            Pointer(PointerPhase::Move, x, y);
        Pointer(PointerPhase::Move, x, toY);
        Release(x, toY);
        Frame();
    }

    ScrollRect* list = nullptr;
    std::vector<Button*> rows;
    std::vector<Subscription> subscriptions;
    std::vector<int> clicked;
};

TEST_F(ScrollRectTest, ADragFromARowScrollsAndClicksNothing) {
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
    Drag(300, 250, 100);  // from row 1, up by 150
    EXPECT_FLOAT_EQ(Offset(), -150);
    EXPECT_TRUE(clicked.empty()) << "the press became a scroll";
    EXPECT_EQ(Shown(), (std::vector<int>{2, 3})) << "rows cut by the view's edges are hidden";
    Click(300, 260);  // row 3 now stands at 250..350 on screen
    EXPECT_EQ(clicked, (std::vector<int>{3}));
}

TEST_F(ScrollRectTest, TheListStaysWithinItsRows) {
    struct Case {
        const char* what;
        float fromY, toY;
        float offset;
    };
    const Case cases[] = {{"past the first row", 150, 390, 0},
                          {"past the last row", 390, -400, -(kRows * kRow - 300)},
                          {"a small move is a press", 150, 154, -(kRows * kRow - 300)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drag(300, c.fromY, c.toY);
        EXPECT_FLOAT_EQ(Offset(), c.offset);
    }
    EXPECT_EQ(clicked.size(), 1u) << "only the small move clicked";
    EXPECT_EQ(Shown(), (std::vector<int>{3, 4, 5}));
}

TEST_F(ScrollRectTest, TheWheelScrollsOnlyOverTheList) {
    struct Case {
        const char* what;
        Vector2 pointer;  // top-left pixels
        float notches;
        float offset;
    };
    const Case cases[] = {{"over the list, towards the end", {300, 200}, -1, -72},
                          {"outside the list", {900, 200}, -1, -72},
                          {"back past the start", {300, 200}, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Input::BeginFrame();
        engine::Input::PointerMove(engine::ScreenInfo::FlipY(c.pointer));
        engine::Input::Scroll(c.notches);
        Frame();
        EXPECT_FLOAT_EQ(Offset(), c.offset);
    }
}

}  // namespace
}  // namespace uitest
