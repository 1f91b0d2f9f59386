// Props in the window under a virtual X display. The prop button: its stock text, the grey
// cover drawn whole while the stock is empty, and after a click (through the pointer, as the
// mouse gives it) a cover that shrinks over the cooldown and then disappears. The hook's
// chain: its links drawn between the killer's weapon and the flying hook.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ScreenshotChecks.h"
#include "TestWindow.h"
#include "app/HeadlessMatch.h"
#include "support/TestMaps.h"
#include "app/Registration.h"
#include "combat/hook/Hook.h"
#include "combat/hook/PlayerPirateAtk.h"
#include "combat/hook/Shooter.h"
#include "combat/props/PropUI.h"
#include "combat/props/ScreenEdgeHint.h"
#include "match/controller/GameManager.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/render/Camera.h"
#include "combat/props/PropsManager.h"
#include "foundation/events/EventCenter.h"
#include "match/characters/PlayerControl.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/BuiltinSprites.h"
#include "platform/render/ScreenInfo.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/InterfaceInput.h"
#include "platform/window/Screenshot.h"

namespace {

using namespace engine;
using namespace testsupport;


// Buttons' centres on the screenshot (top-left pixels): the boost's and the shield's.
constexpr Vector2 kBoostAt{300, 360};
constexpr Vector2 kShieldAt{500, 360};

class PropButtonPixels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { screen.Open(); }
    static void TearDownTestSuite() { screen.Close(); }
    void SetUp() override {
        if (screen.xvfbMissing) GTEST_SKIP() << "Xvfb is not installed";
        if (!screen.renderer) FAIL() << screen.failure;
        log::SetEnabled(false);
        RegisterAllComponents();
        GenerateBuiltinSprites();
        SetPreferenceStore(nullptr);
        ScreenInfo::Set(1280, 720);
        Input::Reset();
    }
    // The match of `map`, tapped into play, with the interface and the renderer.
    void Load(const char* map) {
        world = std::make_unique<World>(3);
        match = std::make_unique<HeadlessMatch>(*world);
        std::string error;
        ASSERT_TRUE(match->LoadMap("levels/test.txt", map, error)) << error;
        match->Tap();
        ui = std::make_unique<ui::UiSystem>(*world);
        canvas = world->CreateObject("CanvasUI");
        canvas->AddComponent<ui::Canvas>();
        screen.renderer->SetInterfaceSource([this] { return &ui->BuildDrawList(); });
        world->AddSystem(screen.renderer.get());
    }
    void TearDown() override {
        if (!screen.renderer || !world) return;
        screen.renderer->SetInterfaceSource(nullptr);
        world->RemoveSystem(screen.renderer.get());
        match.reset();
        ui.reset();
        world.reset();
        log::SetEnabled(true);
    }

    // A button of `kind` with `stock` centred at `at` (top-left pixels).
    PropUI* AddButton(PropType kind, int stock, Vector2 at) {
        PropsManager::SetPropNum(kind, stock);
        GameObject* g = world->Instantiate("Templates/PropUI", &canvas->transform(), {}, Quaternion::Identity());
        if (!g) return nullptr;
        auto* button = g->GetComponent<PropUI>();
        g->SetActive(false);
        button->propName = kind;
        g->SetActive(true);  // the stock is read on activation
        ui::RectTransform* rect = g->GetComponent<ui::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = at;  // interface units are top-left pixels here
        return button;
    }
    // One frame as the window runs it: input to the interface, then the step.
    void Frame(void (*feed)() = nullptr) {
        screen.window->PollEvents();
        Input::BeginFrame();
        if (feed) feed();
        FeedInterface(*ui, *world);
        world->Step(HeadlessMatch::kFrame);
        screen.window->Present();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    Image Shot(const std::string& name) {
        screen.window->PollEvents();
        world->Step(HeadlessMatch::kFrame);
        Image frame = CaptureBackBuffer();
        if (std::getenv("NC_KEEP_SCREENSHOTS")) {
            const std::string path = (std::filesystem::temp_directory_path() / ("nc_prop_button_" + name + ".png")).string();
            EXPECT_TRUE(SaveScreenshot(path)) << path;
        }
        screen.window->Present();
        return frame;
    }
    // The share of the button's disc that the grey cover tints.
    static float CoverShare(const Image& shot, Vector2 centre) {
        int grey = 0, all = 0;
        for (int dy = -30; dy <= 30; dy += 3)
            for (int dx = -30; dx <= 30; dx += 3) {
                if (dx * dx + dy * dy > 30 * 30) continue;
                const Rgb p = PixelAt(shot, static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy);
                const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
                grey += hi - lo < 28 && hi > 55 && hi < 150;
                ++all;
            }
        return static_cast<float>(grey) / static_cast<float>(all);
    }
    // Bright text pixels in the stock's corner of the button.
    static float TextShare(const Image& shot, Vector2 centre) {
        return ShareOfColour(shot, {static_cast<int>(centre.x) + 5, static_cast<int>(centre.y) + 20, 45, 26},
                             Color::White(), 60);
    }

    static inline TestWindow screen;
    std::unique_ptr<World> world;
    std::unique_ptr<HeadlessMatch> match;
    std::unique_ptr<ui::UiSystem> ui;
    GameObject* canvas = nullptr;
};

void PressBoost() { Input::PointerDown(ScreenInfo::FlipY(kBoostAt)); }
void ReleaseBoost() { Input::PointerUp(ScreenInfo::FlipY(kBoostAt)); }

TEST_F(PropButtonPixels, TheCoverShrinksOverTheCooldownAndAnEmptyStockIsCoveredWhole) {
    Load(testmaps::kAlone);
    PropUI* boost = AddButton(PropType::Epinephrine, 2, kBoostAt);
    PropUI* shield = AddButton(PropType::Shield, 0, kShieldAt);
    ASSERT_NE(boost, nullptr);
    ASSERT_NE(shield, nullptr);
    Frames(3);
    const Image ready = Shot("ready");
    EXPECT_EQ(boost->numText->text, "x2");
    EXPECT_GT(TextShare(ready, kBoostAt), 0.04f) << "the stock's text";
    EXPECT_LT(CoverShare(ready, kBoostAt), 0.3f) << "no cover while ready";
    EXPECT_GT(CoverShare(ready, kShieldAt), 0.7f) << "an empty stock is covered whole";

    // A click through the pointer, as the mouse gives it.
    Frame(PressBoost);
    Frame(ReleaseBoost);
    EXPECT_EQ(PropsManager::PropNum(PropType::Epinephrine), 1);
    EXPECT_EQ(boost->numText->text, "x1");
    const Image used = Shot("used");
    EXPECT_GT(CoverShare(used, kBoostAt), 0.7f) << "the cover starts whole";

    Frames(4 * 60);
    const Image half = Shot("half");
    const float halfway = CoverShare(half, kBoostAt);
    EXPECT_GT(halfway, 0.25f);
    EXPECT_LT(halfway, 0.75f);

    Frames(4 * 60 + 10);
    const Image done = Shot("done");
    EXPECT_LT(CoverShare(done, kBoostAt), 0.3f) << "gone once the boost is ready";
    EXPECT_FALSE(boost->maskShown());
    EXPECT_GT(CoverShare(done, kShieldAt), 0.7f);
    // A click on the empty button does nothing.
    Input::Reset();
    Frame([] { Input::PointerDown(ScreenInfo::FlipY(kShieldAt)); });
    Frame([] { Input::PointerUp(ScreenInfo::FlipY(kShieldAt)); });
    EXPECT_FALSE(PropsManager::Instance()->PropExist(PlayerControl::Instance, PropType::Shield));
}

// The AI killer AI1 with the hook; the player in the hall below it.
constexpr const char* kHookHall =
    "name: Hook\nkiller: yes\nside: ai\nshow-time: 0.05\nkiller-weapon: hook\ndoor A: a\nmap:\n"
    "###############\n"
    "#.a...........#\n"
    "#......&......#\n"
    "#.............#\n"
    "#.............#\n"
    "#.............#\n"
    "#.............#\n"
    "#.............#\n"
    "#.............#\n"
    "#......@......#\n"
    "#.............#\n"
    "#######A#######\n";

TEST_F(PropButtonPixels, TheHooksChainIsDrawnBetweenTheWeaponAndTheHook) {
    Load(kHookHall);
    HumanBase* player = PlayerControl::Instance;
    HumanBase* killer = nullptr;
    for (int i = 0; i < 8 * 60 && !(killer && killer->IsZombie() && GameManager::Speed > 0.5f); ++i) {
        Frame();
        killer = ZombieShowTimer::ZombiePlayer;
    }
    ASSERT_TRUE(killer && killer->IsZombie());
    auto* judge = dynamic_cast<PlayerPirateAtk*>(killer->attackJudge.get());
    ASSERT_NE(judge, nullptr);
    // The player stands 2.4 in front of the killer until the hook flies, then the chain is
    // looked at when the hook is at its farthest.
    Hook* flying = nullptr;
    for (int i = 0; i < 4 * 60 && !(flying && flying->returning()); ++i) {
        if (!flying) player->transform().SetPosition(killer->Position() + killer->transform().forward() * 2.4f);
        Frame();
        if (!flying && judge->hook.Get() && judge->hook->shooter && judge->hook->shooter->hook.Get())
            flying = judge->hook->shooter->hook.Get();
    }
    ASSERT_NE(flying, nullptr);
    Shooter* shooter = judge->hook->shooter;
    ASSERT_GE(shooter->chainList.size(), 3u);
    const Image withChain = Shot("chain");
    // The same frame without the links: the places where they stand change.
    Camera* camera = ScreenEdgeHint::ViewCamera(*world);
    ASSERT_NE(camera, nullptr);
    std::vector<Vector2> places;
    for (const auto& link : shooter->chainList) {
        const Vector3 p = camera->WorldToScreenPoint(link->transform().position());
        places.push_back(ScreenInfo::FlipY({p.x, p.y}));
        link->SetActive(false);
    }
    world->time().timeScale = 0;  // nothing moves for the second look
    const Image withoutChain = Shot("no-chain");
    // Each link is a few pixels wide: a change within two pixels of its centre counts.
    auto changedNear = [&](Vector2 at) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const Rgb a = PixelAt(withChain, static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                const Rgb b = PixelAt(withoutChain, static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 20) return true;
            }
        return false;
    };
    int changed = 0;
    for (Vector2 at : places) changed += changedNear(at);
    EXPECT_GT(changed, static_cast<int>(places.size()) / 2) << changed << " of " << places.size() << " links seen";
}

}  // namespace
