// Which element a press reaches: later siblings over earlier ones, children over parents,
// canvases by sort order, overlays over world-space canvases, and what lets a press through.
#include "UiTestSupport.h"

using namespace uitest;

namespace {

class HitTesting : public UiTest {
protected:
    Image* back = nullptr;
    Image* front = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        back = ImageAt("Back", nullptr, At(100, 100, 200, 200));
        front = ImageAt("Front", nullptr, At(150, 150, 200, 200));
    }
};

TEST_F(HitTesting, LaterSiblingsAndChildrenAreOnTop) {
    EXPECT_EQ(ui.Raycast({120, 120}), back);
    EXPECT_EQ(ui.Raycast({200, 200}), front);
    Image* child = ImageAt("Child", &back->gameObject(), At(90, 90, 20, 20));  // under Front on screen
    EXPECT_EQ(ui.Raycast({195, 195}), front);
    back->transform().SetAsLastSibling();
    EXPECT_EQ(ui.Raycast({195, 195}), child);
    EXPECT_EQ(ui.Raycast({220, 220}), back);
    EXPECT_EQ(ui.Raycast({50, 50}), nullptr);
}

TEST_F(HitTesting, ThePressPassesThroughWhatDoesNotTakeIt) {
    struct Case {
        const char* what;
        void (*change)(Image& front);
        void (*undo)(Image& front);
        bool frontStillHit;
    };
    const Case cases[] = {
        {"not a raycast target", [](Image& f) { f.raycastTarget = false; }, [](Image& f) { f.raycastTarget = true; }, false},
        {"hidden object", [](Image& f) { f.gameObject().SetActive(false); }, [](Image& f) { f.gameObject().SetActive(true); }, false},
        {"disabled graphic", [](Image& f) { f.SetEnabled(false); }, [](Image& f) { f.SetEnabled(true); }, false},
        {"transparent graphic", [](Image& f) { f.color.a = 0; }, [](Image& f) { f.color.a = 1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(*front);
        EXPECT_EQ(ui.Raycast({200, 200}), c.frontStillHit ? static_cast<Graphic*>(front) : back);
        c.undo(*front);
        EXPECT_EQ(ui.Raycast({200, 200}), front);
    }
}

TEST_F(HitTesting, HigherSortOrderCanvasesAreOnTopWhateverTheirCreationOrder) {
    GameObject* popupCanvas = world.CreateObject("Popup");
    auto* popup = popupCanvas->AddComponent<Canvas>();
    popup->sortingOrder = -1;
    GameObject* g = world.CreateObject("Dialog", &popupCanvas->transform());
    RectTransform& r = EnsureRect(*g);
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.sizeDelta = {400, 400};
    Image* dialog = g->AddComponent<Image>();
    EXPECT_EQ(ui.Raycast({200, 200}), front);
    popup->sortingOrder = 5;
    EXPECT_EQ(ui.Raycast({200, 200}), dialog);
    // A disabled canvas neither draws nor takes presses.
    popup->SetEnabled(false);
    EXPECT_EQ(ui.Raycast({200, 200}), front);
}

TEST_F(HitTesting, APressOnAChildGoesToTheButtonAboveIt) {
    Button* button = ButtonAt("Play", nullptr, At(600, 300, 200, 80));
    auto* label = Element("Label", &button->gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})->AddComponent<Text>();
    label->text = "开始";
    int clicks = 0;
    Subscription s = button->onClick.Subscribe([&] { ++clicks; });
    ASSERT_EQ(ui.Raycast({700, 340}), label);
    EXPECT_EQ(UiSystem::HandlerFor(*label), button);
    Click(700, 340);
    EXPECT_EQ(clicks, 1);
}

// A camera looking down +z from the origin: world (x, y) lands at (640 + 100x, 360 - 100y).
bool Orthographic(const Vector3& p, Vector2& screen) {
    if (p.z < 0) return false;
    screen = {640 + 100 * p.x, 360 - 100 * p.y};
    return true;
}

TEST_F(HitTesting, WorldSpaceCanvasesAreHitWhereTheCameraShowsThemAndUnderOverlays) {
    GameObject* label = world.CreateObject("PlayerTop");
    auto* worldCanvas = label->AddComponent<Canvas>();
    worldCanvas->renderMode = RenderMode::WorldSpace;
    worldCanvas->sortingOrder = 100;  // still below every overlay
    EnsureRect(*label).sizeDelta = {200, 100};
    label->transform().SetPosition({3, -1, 5});
    label->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    Image* flag = label->AddComponent<Image>();
    // No camera yet: the canvas is not placed anywhere.
    EXPECT_EQ(ui.Raycast({940, 460}), nullptr);
    ui.SetWorldToScreen(Orthographic);
    // Its centre is world (3, -1): screen (940, 460); it spans 2 x 1 world units = 200 x 100 px.
    EXPECT_EQ(ui.Raycast({940, 460}), flag);
    EXPECT_EQ(ui.Raycast({845, 415}), flag);
    EXPECT_EQ(ui.Raycast({835, 460}), nullptr);
    Image* hud = ImageAt("Hud", nullptr, At(900, 420, 100, 100));
    EXPECT_EQ(ui.Raycast({940, 460}), hud);
    EXPECT_EQ(ui.Raycast({850, 460}), flag);
    // Behind the camera: gone.
    label->transform().SetPosition({3, -1, -5});
    EXPECT_EQ(ui.Raycast({850, 460}), nullptr);
}

}  // namespace
