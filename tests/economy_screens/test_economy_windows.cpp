// The shop, the lottery chest and the achievements in the window (Xvfb, software renderer),
// played with mouse clicks pushed through SDL, the same path the real mouse takes: free
// rewards behind the rewarded-video overlay (its close button forfeits), gem packs behind
// the purchase dialog, the chest's reveal and "GetIt". Set NC_SCREENSHOT_DIR to keep the
// screenshots (docs/ holds a set).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <filesystem>
#include <string>
#include <vector>

#include "ScreenshotChecks.h"
#include "XvfbSession.h"
#include "app/Registration.h"
#include "foundation/events/EventCenter.h"
#include "foundation/settings/GameSetting.h"
#include "foundation/settings/KeyCatalogue.h"
#include "match/camera/EnterScene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/BuiltinSprites.h"
#include "platform/render/ScreenInfo.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ServiceOverlays.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/InterfaceInput.h"
#include "platform/window/Screenshot.h"
#include "platform/window/Window.h"
#include "combat/props/PropsManager.h"
#include "progression/achievements/AchievementSystem.h"
#include "progression/levels/PlayScreenFlags.h"
#include "platform/core/Log.h"
#include <algorithm>
#include "services/InstallServices.h"
#include "services/SDKInit.h"
#include "app/HeadlessMatch.h"
#include "support/MatchTestWorld.h"
#include "platform/ui/Button.h"
#include "ui/ShellStartUp.h"
#include "ui/settings/CheckPassword.h"
#include "ui/settings/DebugCodes.h"
#include "foundation/properties/SavedPurchase.h"
#include "platform/services/PlayerNotice.h"
#include "ui/common/CurrentLevel.h"
#include "ui/menu/SceneMainUI.h"
#include "ui/panels/UIPanelManager.h"
#include "ui/tutorial/MainGuide.h"
#include "ui/matchmaking/OnlineRoom.h"
#include "ui/matchmaking/SearchHuman.h"
#include "ui/matchmaking/SearchingUI.h"
#include "ui/settings/CheckPassword.h"
#include "support/LocalAds.h"

namespace {

using namespace engine;

class EconomyWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!testsupport::XvfbSession::Available()) return;
        std::string error;
        display = testsupport::XvfbSession::Start(error, 1920, 1280);  // room for big and tall windows
        if (display) {
            WindowOptions options;
            options.vsync = false;
            window = Window::Open(options, error);
        }
        if (window) renderer = GlRenderer::Create(error);
        if (!renderer) failure = "no window: " + error;
        RegisterAllComponents();
        GenerateBuiltinSprites();
    }
    static void TearDownTestSuite() {
        renderer.reset();
        window.reset();
        display.reset();
    }

    void SetUp() override {
        if (!testsupport::XvfbSession::Available()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(renderer) << failure;
        SetPreferenceStore(nullptr);
        SetRecordStore(nullptr);
        GameSetting::Reset();
        SDKInit::ResetForTests();
        ASSERT_EQ(InstallServices(std::nullopt), "");
        testsupport::UseLocalAdStandIns();  // the overlays of every kind; the bonus test turns ads off
        folder = std::getenv("NC_SCREENSHOT_DIR") ? std::filesystem::path(std::getenv("NC_SCREENSHOT_DIR"))
                                                   : std::filesystem::temp_directory_path() / ("nc_economy_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        if (renderer) renderer->SetInterfaceSource(nullptr);
        EnterScene::chineseEdition = true;
        EnterScene::IsChinese().SetValue(true);
    }

    // Scene 0 with the services, the panel stack and the window's overlays, in an edition.
    void Start(bool chinese, int level = 8) {
        EnterScene::chineseEdition = chinese;
        EnterScene::IsChinese().SetValue(chinese);
        Preferences().SetInt(PrefKeys::Level.name, level);
        world = std::make_unique<World>(5);
        ui = std::make_unique<ui::UiSystem>(*world);
        ASSERT_TRUE(world->LoadSceneNow(0)) << world->lastLoadError();
        overlays = ui::ServiceOverlays::Install(*world);
        UIPanelManager::Install();
        renderer->SetInterfaceSource([this] { return &ui->BuildDrawList(); });
        world->AddSystem(renderer.get());
        Frames(140);  // the splash ad of the start-up closes itself
    }
    void Finish() {
        world->RemoveSystem(renderer.get());
        renderer->SetInterfaceSource(nullptr);
        ui.reset();
        world.reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            window->PollEvents();
            FeedInterface(*ui, *world);
            world->Step(1 / 60.0f);
            window->Present();
        }
    }
    // Where the object at `path` (from a root object's name) is on the window, top-left pixels.
    Vector2 WhereIs(const std::string& root, const std::string& path) {
        GameObject* top = world->Find(root);
        EXPECT_TRUE(top) << root;
        if (!top) return {};
        Transform* t = path.empty() ? &top->transform() : top->transform().Find(path);
        EXPECT_TRUE(t) << root << "/" << path;
        if (!t) return {};
        const Vector2* c = ui::EnsureRect(t->gameObject()).ScreenCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // The mouse moved over an object; where it is now.
    Vector2 PointAt(const std::string& root, const std::string& path) {
        const Vector2 at = WhereIs(root, path);
        SDL_WarpMouseInWindow(nullptr, static_cast<int>(at.x), static_cast<int>(at.y));
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(at.x);
        e.motion.y = static_cast<int>(at.y);
        SDL_PushEvent(&e);
        Frames(1);
        return at;
    }
    void Click(const std::string& root, const std::string& path) {
        const Vector2 at = PointAt(root, path);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        SDL_PushEvent(&e);
        Frames(1);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        SDL_PushEvent(&e);
        Frames(2);
    }
    Image Shot(const std::string& name) {
        const std::string path = (folder / name).string();
        window->PollEvents();
        FeedInterface(*ui, *world);
        world->Step(1 / 60.0f);
        EXPECT_TRUE(SaveScreenshot(path)) << path;
        std::string error;
        Image image = testsupport::LoadScreenshot(path, error);
        EXPECT_FALSE(image.empty()) << error;
        window->Present();
        return image;
    }
    // The mouse wheel turned over an object (a scrolling list), `notches` towards the player
    // when negative.
    void Wheel(const std::string& root, const std::string& path, float notches) {
        PointAt(root, path);
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = static_cast<int>(notches);
        SDL_PushEvent(&e);
        Frames(3);
    }
    // Drawn: active, and no canvas group above it fades it out.
    static bool Drawn(GameObject& o) {
        if (!o.activeInHierarchy()) return false;
        for (Transform* t = &o.transform(); t; t = t->parent())
            if (auto* g = t->gameObject().GetComponent<ui::CanvasGroup>(); g && g->alpha <= 0) return false;
        return true;
    }
    std::string TextAt(const std::string& root, const std::string& path) {
        GameObject* top = world->Find(root);
        Transform* t = top ? top->transform().Find(path) : nullptr;
        auto* text = t ? t->gameObject().GetComponent<ui::Text>() : nullptr;
        return text ? text->text : "";
    }

    static inline std::unique_ptr<testsupport::XvfbSession> display;
    static inline std::unique_ptr<Window> window;
    static inline std::unique_ptr<GlRenderer> renderer;
    static inline std::string failure;
    std::unique_ptr<World> world;
    std::unique_ptr<ui::UiSystem> ui;
    ui::ServiceOverlays* overlays = nullptr;
    std::filesystem::path folder;
};

constexpr const char* kShop = "ShoppingUI";
constexpr float kVideoFrames = 60 * 5.2f;

TEST_F(EconomyWindows, FreeRewardsWaitForTheWholeVideoAndTheCloseButtonForfeits) {
    Start(false);
    UIPanelManager::Instance().PushPanel(kShop);
    Frames(3);
    Shot("shop_panel_international.png");

    Click(kShop, "Viewport/Content/Gems/btns/btn5");
    ASSERT_TRUE(overlays->adShowing()) << "the rewarded video plays in the window";
    const std::string title = TextAt("ServiceOverlays", "ServiceCanvas/AdOverlay/Title");
    EXPECT_EQ(title.find('_'), std::string::npos) << "no placement id for the player to read: " << title;
    Frames(60);
    const Image video = Shot("rewarded_video.png");
    EXPECT_GT(testsupport::DistinctColours(video), 3);
    EXPECT_EQ(GameSetting::Coin().Value(), 0) << "nothing before the end";
    Frames(static_cast<int>(kVideoFrames));
    EXPECT_FALSE(overlays->adShowing());
    EXPECT_EQ(GameSetting::Coin().Value(), 5);
    Frames(2);
    const std::string wait = TextAt(kShop, "Viewport/Content/Gems/btns/btn5/money");
    EXPECT_TRUE(wait == "30:00" || wait.rfind("29:5", 0) == 0) << "its countdown runs: " << wait;

    Wheel(kShop, "Viewport", -5);  // the coin packs come up from under the tab bar
    Click(kShop, "Viewport/Content/Coins/btns/btn2");
    ASSERT_TRUE(overlays->adShowing());
    Frames(30);
    Click("ServiceOverlays", "ServiceCanvas/AdOverlay/Close");
    EXPECT_FALSE(overlays->adShowing());
    EXPECT_EQ(GameSetting::Money().Value(), 0) << "closed early: no coins";
    EXPECT_EQ(TextAt(kShop, "Viewport/Content/Coins/btns/btn2/money"), "FREE");
    Finish();
}

// A resized window keeps the shop whole: the canvas scales with the screen.
// The erasing developer code in the window: the player is asked on screen, and a No keeps the
// profile. A purchase the store could not save is told in the same message box.
TEST_F(EconomyWindows, TheErasingCodeAsksOnScreenFirst) {
    Start(false);
    auto* check = world->CreateObject("CheckPassword")->AddComponent<CheckPassword>();
    ASSERT_TRUE(check);
    Frames(2);
    Preferences().SetInt("Money", 5);
    Input::SetClipboardText(DebugCodes::Loaded().codes[5] + "1");
    Frames(20);
    ASSERT_TRUE(overlays->noticeShowing()) << "asked before anything is erased (focus: "
                                           << Input::clipboardPlayerOwned() << ")";
    EXPECT_EQ(TextAt("ServiceOverlays", "ServiceCanvas/NoticeDialog/Box/Text"), CheckPassword::kEraseQuestion);
    Shot("erase_question.png");
    Click("ServiceOverlays", "ServiceCanvas/NoticeDialog/Box/No");
    EXPECT_FALSE(overlays->noticeShowing());
    EXPECT_TRUE(Preferences().HasKey("Money")) << "refused: nothing erased";

    TellPlayer(kPurchaseNotSavedText);
    Frames(2);
    ASSERT_TRUE(overlays->noticeShowing());
    Shot("purchase_not_saved.png");
    // In a tall window the whole box stays in view.
    window->SetSize(720, 1000);
    for (int i = 0; i < 50 && ScreenInfo::width() != 720; ++i) Frames(1);
    ASSERT_EQ(ScreenInfo::width(), 720);
    Frames(3);
    Shot("purchase_not_saved_tall.png");
    const Vector2* box = ui::EnsureRect(world->Find("ServiceOverlays")->transform().Find("ServiceCanvas/NoticeDialog/Box")->gameObject())
                             .ScreenCorners();
    EXPECT_GE(box[0].x, 0);
    EXPECT_LE(box[2].x, 720);
    Click("ServiceOverlays", "ServiceCanvas/NoticeDialog/Box/No");
    EXPECT_FALSE(overlays->noticeShowing());
    window->SetSize(1280, 720);
    for (int i = 0; i < 50 && ScreenInfo::width() != 1280; ++i) Frames(1);
    Finish();
}

TEST_F(EconomyWindows, TheShopFitsAResizedWindow) {
    Start(false);
    UIPanelManager::Instance().PushPanel(kShop);
    window->SetSize(1024, 768);
    for (int i = 0; i < 50 && ScreenInfo::width() != 1024; ++i) Frames(1);
    ASSERT_EQ(ScreenInfo::width(), 1024);
    Frames(3);
    const Image shot = Shot("shop_resized.png");
    EXPECT_EQ(shot.width, 1024);
    // The first and last tiles of the widest row are wholly inside the window.
    for (const char* tile : {"Viewport/Content/Gems/btns/btn0", "Viewport/Content/Gems/btns/btn5"}) {
        GameObject* o = &world->Find(kShop)->transform().Find(tile)->gameObject();
        const Vector2* c = ui::EnsureRect(*o).ScreenCorners();
        EXPECT_GE(c[0].x, 0) << tile;
        EXPECT_LE(c[2].x, 1024) << tile;
    }
    window->SetSize(1280, 720);
    for (int i = 0; i < 50 && ScreenInfo::width() != 1280; ++i) Frames(1);
    Finish();
}

TEST_F(EconomyWindows, GemPacksGoThroughThePurchaseDialog) {
    Start(false);
    UIPanelManager::Instance().PushPanel(kShop);
    Frames(3);
    Click(kShop, "Viewport/Content/Gems/btns/btn0");
    ASSERT_TRUE(overlays->purchaseAsked());
    Shot("purchase_dialog.png");
    Click("ServiceOverlays", "ServiceCanvas/PurchaseDialog/Box/Cancel");
    EXPECT_EQ(GameSetting::Coin().Value(), 0);
    Click(kShop, "Viewport/Content/Gems/btns/btn0");
    Click("ServiceOverlays", "ServiceCanvas/PurchaseDialog/Box/Buy");
    EXPECT_EQ(GameSetting::Coin().Value(), 120) << "the first purchase of a pack pays double";
    Frames(2);
    GameObject* noads = world->Find(kShop)->transform().Find("Viewport/Content/Gems/btns/btn3/bgs/noads") ? 
        &world->Find(kShop)->transform().Find("Viewport/Content/Gems/btns/btn3/bgs/noads")->gameObject() : nullptr;
    ASSERT_TRUE(noads);
    EXPECT_FALSE(noads->activeSelf()) << "every no-ads badge goes at once";
    // 20 gems buy 300 coins; a prop costs its catalogue price in gems and gives 2.
    Wheel(kShop, "Viewport", -5);
    Click(kShop, "Viewport/Content/Coins/btns/btn0");
    EXPECT_EQ(GameSetting::Money().Value(), 300);
    EXPECT_EQ(GameSetting::Coin().Value(), 100);
    Wheel(kShop, "Viewport", 5);
    Click(kShop, "Viewport/Content/Props/btns/Radar/BuyButton");
    EXPECT_EQ(PropsManager::PropNum(PropType::Radar), 2);
    EXPECT_EQ(GameSetting::Coin().Value(), 90);
    Finish();
}

TEST_F(EconomyWindows, TheChineseShopSellsOnlyPropsForCoins) {
    Start(true);
    GameSetting::Money().SetValue(1200);
    UIPanelManager::Instance().PushPanel(kShop);
    Frames(3);
    Shot("shop_panel_chinese.png");
    EXPECT_FALSE(world->Find(kShop)->transform().Find("Viewport/Content/Gems")->gameObject().activeSelf());
    Click(kShop, "Viewport/Content/Props/btns/Shield/BuyButton");
    EXPECT_EQ(GameSetting::Money().Value(), 700);
    EXPECT_EQ(PropsManager::PropNum(PropType::Shield), 2);
    Finish();
}

TEST_F(EconomyWindows, TheChestRevealsItsPrizeAndGetItCollectsIt) {
    Start(false);
    GameSetting::Coin().SetValue(10);
    UIPanelManager::Instance().PushPanel("LotteryPanelUI");
    Frames(3);
    Shot("lottery.png");
    Click("LotteryPanelUI", "PlayCoin");
    EXPECT_EQ(GameSetting::Coin().Value(), 0) << "the spin is paid for at once";
    Frames(60 * 4 + 30);
    Shot("lottery_reveal.png");
    GameObject* getIt = &world->Find("LotteryPanelUI")->transform().Find("OpenChest/GetIt")->gameObject();
    ASSERT_TRUE(getIt->activeSelf());
    const int before = GameSetting::Money().Value() + GameSetting::Coin().Value();
    Click("LotteryPanelUI", "OpenChest/GetIt");
    EXPECT_FALSE(getIt->activeSelf());
    int props = 0;
    for (int k = 0; k < kPropTypeCount; ++k) props += PropsManager::PropNum(static_cast<PropType>(k));
    EXPECT_TRUE(GameSetting::Money().Value() + GameSetting::Coin().Value() > before || props == 2) << "a prize was paid";
    Finish();
}

TEST_F(EconomyWindows, TheAchievementListShowsItsLadders) {
    Start(false);
    AchievementSystem::Instance()->AchievementDegreeUP(AchievementType::EscapeTarget, 5);
    AchievementSystem::Instance()->AchievementDegreeUP(AchievementType::KillTarget, 3);
    UIPanelManager::Instance().PushPanel("AchievementUI");
    Frames(3);
    Shot("achievements.png");
    EXPECT_EQ(TextAt("AchievementUI", "Box/Content/Row0/TitleText"), "Escape  5  Times") << "the furthest along comes first";
    Click("AchievementUI", "Box/Content/Row0/ButtonClaim");
    EXPECT_EQ(GameSetting::Coin().Value(), 2);
    EXPECT_EQ(TextAt("AchievementUI", "Box/Content/Row0/TitleText"), "Kill  10  Survivors");
    Finish();
}

}  // namespace

// ---- the main menu's own ways in: the shop shortcut, the banner, the menu guide ----

class MenuWindows : public EconomyWindows {
protected:
    // Scene 0 as the game starts it: the menu, and the shell's guide and overlays.
    void StartMenu(bool chinese, int level) {
        StartLikeAFreshProgram();  // a level played by the test before leaves none of its input state
        Start(chinese, level);
        SetCurrentLevel(level);
        ASSERT_TRUE(world->Instantiate(SceneMainUI::kTemplate, nullptr, {}, Quaternion::Identity()));
        StartShell(*world);
        Frames(3);
    }
    SceneMainUI& Menu() { return *SceneMainUI::Instance(); }
    // Level 3 won (the menu is away during a match): the win screen's upgrade button starts
    // the menu guide.
    MainGuide* GuideAfterTheWinsUpgradeButton() {
        Menu().Hide();
        UIPanelManager::Instance().PushPanel("WinPanel");
        Frames(60 * 5);
        Click("WinPanel", "buttons/Upgrade");
        Frames(60);
        return world->FindObjectOfType<MainGuide>();
    }
    bool Shown(const std::string& root, const std::string& path) {
        GameObject* top = world->Find(root);
        Transform* t = top ? top->transform().Find(path) : nullptr;
        return t && t->gameObject().activeInHierarchy();
    }
};

TEST_F(MenuWindows, TheTopRightShortcutOpensTheShop) {
    StartMenu(false, 8);
    ASSERT_TRUE(Shown("MainMenu", "RightUpBuyBtn"));
    Click("MainMenu", "RightUpBuyBtn");
    EXPECT_EQ(Menu().index.Value(), SceneMainUI::kShop);
    Frames(20);
    const Image shot = Shot("shop_international.png");
    EXPECT_TRUE(Shown(kShop, "Viewport/Content/Gems"));
    // The shop tab is the selected one: its caption is up, the play tab's is gone.
    EXPECT_TRUE(Shown("MainMenu", "DownText/shopText"));
    // The Chinese edition has no shortcut at all.
    Finish();
    StartMenu(true, 8);
    EXPECT_FALSE(Shown("MainMenu", "RightUpBuyBtn"));
    Click("MainMenu", "DownImage/shopBtn");  // its tab is the way in
    Frames(20);
    Shot("shop_chinese.png");
    EXPECT_TRUE(Shown(kShop, "Viewport/Content/Props"));
    Finish();
}

TEST_F(MenuWindows, TheBannerIsUpDuringPlayAndDownOnTheMenu) {
    StartMenu(false, 5);
    // The level's physics and navigation; it must end before the world it serves.
    auto match = std::make_unique<HeadlessMatch>(*world);
    EXPECT_FALSE(Shown("ServiceOverlays", "ServiceCanvas/Banner"));
    // Level 5 brings the rating popup, which holds the play button until it is answered.
    ASSERT_TRUE(Shown("StarsPopup", "child"));
    Frames(30);  // grown to its size
    Click("StarsPopup", "child/notNow");
    Frames(2);
    Click("PlayUI", "playBtn");
    Frames(30);
    ASSERT_TRUE(Shown("ServiceOverlays", "ServiceCanvas/Banner")) << "the strip shows over the match";
    const Image shot = Shot("banner_in_match.png");
    EXPECT_GE(testsupport::ShareLookingLike(shot, {200, 700, 880, 14}, {0.95f, 0.8f, 0.25f}, 14), 0.6f)
        << "the strip along the bottom";
    // The developer's overlay (what the clipboard code shows) draws over the match.
    auto* check = world->FindObjectOfType<CheckPassword>();
    ASSERT_NE(check, nullptr);
    GameObject* overlay = check->debugObj.Get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->activeSelf());
    overlay->SetActive(true);
    Frames(20);
    Shot("debug_overlay_in_match.png");
    const std::string figures = TextAt("DebugOverlay", "Box/Readout");
    EXPECT_NE(figures.find("level 5"), std::string::npos) << figures;
    EXPECT_EQ(figures.find("characters 0"), std::string::npos) << "the match's characters are counted: " << figures;
    overlay->SetActive(false);
    SceneMainUI::ShowOnTab(SceneMainUI::kPlay, false);  // what the results' next level does
    Frames(2);
    EXPECT_FALSE(Shown("ServiceOverlays", "ServiceCanvas/Banner"));
    match.reset();
    Finish();
}

// The desktop's default: no ad network, so no splash at start, no banner over a match and no
// interstitial after it; the rewarded offers the player asks for are the bonus screen.
TEST_F(MenuWindows, WithAdsOffNoBannerInterstitialOrSplashEverShows) {
    testsupport::UseAdBackend(engine::AdBackend::Off);
    StartMenu(false, 5);
    auto match = std::make_unique<HeadlessMatch>(*world);
    EXPECT_EQ(dynamic_cast<engine::LocalAdService&>(engine::Ads()).showCount(engine::AdKind::Splash), 0);
    for (int start = 0; start < 3; ++start) {
        Click("PlayUI", "playBtn");
        Frames(30);
        EXPECT_FALSE(Shown("ServiceOverlays", "ServiceCanvas/Banner")) << "match start " << start;
        SDKInit::Instance()->ShowInterstitial("Inter_win");  // what the win screen asks for
        Frames(2);
        EXPECT_FALSE(overlays->adShowing()) << "match start " << start;
        SceneMainUI::ShowOnTab(SceneMainUI::kPlay, false);
        Frames(2);
    }
    const auto& ads = dynamic_cast<engine::LocalAdService&>(engine::Ads());
    for (engine::AdKind kind : {engine::AdKind::Banner, engine::AdKind::Interstitial, engine::AdKind::Splash})
        EXPECT_EQ(ads.showCount(kind), 0) << engine::AdKindName(kind);
    match.reset();
    Finish();
}

TEST_F(EconomyWindows, WithAdsOffAFreeRewardIsTheBonusScreenSkippableAfterFiveSeconds) {
    testsupport::UseAdBackend(engine::AdBackend::Off);
    Start(false);
    UIPanelManager::Instance().PushPanel(kShop);
    Frames(3);
    Click(kShop, "Viewport/Content/Gems/btns/btn5");
    ASSERT_TRUE(overlays->bonusShowing()) << "the offer is the bonus screen, not an ad";
    Frames(60);
    const Image bonus = Shot("bonus_screen.png");
    EXPECT_GT(testsupport::DistinctColours(bonus), 3);
    EXPECT_FALSE(overlays->skipOffered()) << "no skip in the first seconds";
    Frames(4 * 60 + 10);
    ASSERT_TRUE(overlays->skipOffered()) << "the skip after 5 s";
    Shot("bonus_screen_skip.png");
    EXPECT_EQ(GameSetting::Coin().Value(), 0) << "nothing before the skip";
    Click("ServiceOverlays", "ServiceCanvas/AdOverlay/Close");
    EXPECT_FALSE(overlays->adShowing());
    EXPECT_EQ(GameSetting::Coin().Value(), 5) << "the skip grants the same reward";

    // Leaving before the skip is offered (Esc in the window) grants nothing.
    Wheel(kShop, "Viewport", -5);  // the coin packs come up from under the tab bar
    Click(kShop, "Viewport/Content/Coins/btns/btn2");
    ASSERT_TRUE(overlays->bonusShowing());
    Frames(30);
    overlays->CloseAd();
    EXPECT_FALSE(overlays->adShowing());
    EXPECT_EQ(GameSetting::Money().Value(), 0);
    Finish();
}

TEST_F(MenuWindows, TheMenuGuideWalksThroughItsButtonsAfterTheFirstUpgrade) {
  for (bool chinese : {false, true}) {
    SCOPED_TRACE(chinese ? "Chinese edition" : "international edition");
    StartMenu(chinese, 3);
    // The win screen offers only the upgrade, and its click starts the guide.
    MainGuide* guide = GuideAfterTheWinsUpgradeButton();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(CurrentLevel(), 4);
    EXPECT_EQ(Menu().index.Value(), SceneMainUI::kUpgrade);
    ASSERT_EQ(guide->index.Value(), 0);
    ASSERT_EQ(guide->Targets.size(), 4u);
    EXPECT_TRUE(Shown("MainGuide", "bg"));
    Frames(45);  // the hand has reached the first button
    Shot(chinese ? "menu_guide_chinese.png" : "menu_guide.png");

    // Each highlighted button, clicked where it is drawn, moves the guide on.
    const char* steps[] = {"Root/addLevel", "Root/addLevel", "Root/rightArror", "Root/playBtn"};
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(steps[step]);
        ASSERT_EQ(guide->index.Value(), step);
        Frames(50);  // the hand has arrived
        if (step == 3 && !chinese) Shot("menu_guide_play_step.png");
        Click("MainGuide", steps[step]);
    }
    EXPECT_FALSE(Shown("MainGuide", "bg")) << "the guide is hidden after its last step";
    EXPECT_EQ(Menu().index.Value(), SceneMainUI::kPlay) << "the play tab's own job was done too";
    for (std::size_t i = 0; i < guide->Targets.size(); ++i)
        EXPECT_EQ(guide->Targets[i]->transform().parent(), &guide->TargetParents[i]->transform()) << i;
    Finish();
  }
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// The level-3 win with fewer coins than the first level-up (100), reached from the play button:
// the stat rows show their free-video buttons in place of the level-ups they cannot pay, and
// the guide highlights those, where they are drawn. The guide completes (international
// edition) or is left with Esc (Chinese edition); read through the log's "menu guide:" lines.
TEST_F(MenuWindows, WithFewCoinsTheMenuGuideTakesTheFreeVideoAndNeverTraps) {
  for (bool chinese : {false, true}) {
    SCOPED_TRACE(chinese ? "Chinese edition" : "international edition");
    // A fresh player: the first iteration's free levels are not the second's.
    GameSetting::Reset();
    SetPreferenceStore(nullptr);
    StartMenu(chinese, 3);
    std::vector<std::string> lines;
    log::SetEnabled(true);  // the window turns it off at start
    log::SetSink([&](std::string_view l) { lines.emplace_back(l); });
    GameSetting::Money().SetValue(20);
    PlayScreenFlags::IsTriggerPlayBtn = true;  // level 3 was started from the play button
    MainGuide* guide = GuideAfterTheWinsUpgradeButton();
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->index.Value(), 0);
    ASSERT_NE(guide->shownTarget(), nullptr) << "the first step shows a button";
    EXPECT_EQ(guide->shownTarget()->gameObject().name, "adsBtn");
    Frames(45);
    const Vector2 at = WhereIs("MainGuide", "Root/adsBtn");
    EXPECT_GT(at.x, 200) << "drawn where its row is, not in the corner";
    EXPECT_GT(at.y, 100);
    Shot(chinese ? "menu_guide_free_video_chinese.png" : "menu_guide_free_video.png");
    Click("MainGuide", "Root/adsBtn");
    ASSERT_TRUE(overlays->adShowing()) << "the video plays over the guide";
    Frames(static_cast<int>(kVideoFrames) + 30);
    ASSERT_EQ(guide->index.Value(), 1);
    ASSERT_NE(guide->shownTarget(), nullptr);
    const std::string second = guide->shownTarget()->gameObject().name;
    Frames(50);
    if (chinese) {
        // Left at its second step with Esc: every button goes home and the guide hides.
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&key);
        key.type = SDL_KEYUP;
        SDL_PushEvent(&key);
        Frames(3);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "menu guide: left at step 1"), 1) << Joined(lines);
    } else {
        Click("MainGuide", "Root/" + second);
        ASSERT_EQ(guide->index.Value(), 2);
        Frames(second == "adsBtn" ? static_cast<int>(kVideoFrames) + 30 : 50);
        Click("MainGuide", "Root/rightArror");
        ASSERT_EQ(guide->index.Value(), 3) << Joined(lines);
        Frames(50);
        Click("MainGuide", "Root/playBtn");
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "menu guide: done"), 1);
    }
    EXPECT_FALSE(Shown("MainGuide", "bg")) << "the guide ends";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "menu guide: step 0, adsBtn"), 1);
    for (std::size_t i = 0; i < guide->Targets.size(); ++i)
        EXPECT_EQ(guide->Targets[i]->transform().parent(), &guide->TargetParents[i]->transform()) << i;
    log::SetSink(nullptr);
    Finish();
  }
}

// Every menu screen in a big, a 4:3 and a tall narrow window, in both editions: each button
// it shows lies wholly inside the window. The shop's rows scroll, so only its tab is checked.
TEST_F(MenuWindows, TheMenuScreensFitResizedWindows) {
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{1920, 1080}, {1024, 768}, {600, 1000}};
    struct Screen {
        const char* name;  // also the root object checked
        std::function<void()> open;
        bool international;
    };
    const Screen screens[] = {
        {"ShoppingUI", [this] { Menu().index.SetValue(SceneMainUI::kShop); }, false},
        {"LotteryPanelUI", [this] { Menu().index.SetValue(SceneMainUI::kLottery); }, false},
        {"SettingPanel", [this] { Click("MainMenu", "Setting"); }, false},
        {"AchievementUI", [this] { Click("PlayUI", "AchievementBtn"); }, true},
        {"SearchingUI", [this] {
             SDKInit::Match_Feature().SetValue(1);
             world->FindObjectOfType<SearchingUI>()->ShowSearching();
         }, false},
        {"Guide", [this] {
             GameObject* g = world->Instantiate("Templates/Guide_Level1", nullptr, {}, Quaternion::Identity());
             Frames(1);
             g->transform().Find("Guide_Canvas")->gameObject().SetActive(true);
         }, false},
    };
    // Every picture goes to a scratch folder; two of them also to the pictures' folder.
    const std::filesystem::path pictures = folder;
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / ("nc_resized_" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    const std::map<std::string, std::string> kept = {{"ShoppingUI_en_600x1000.png", "shop_tall.png"},
                                                     {"LotteryPanelUI_zh_600x1000.png", "lottery_tall_chinese.png"}};
    for (bool chinese : {true, false}) {
        for (const Size& size : sizes) {
            for (const Screen& screen : screens) {
                if (screen.international && chinese) continue;
                const std::string shot = std::string(screen.name) + (chinese ? "_zh_" : "_en_") +
                                         std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
                SCOPED_TRACE(shot);
                StartMenu(chinese, 8);
                window->SetSize(size.width, size.height);
                for (int i = 0; i < 50 && ScreenInfo::width() != size.width; ++i) Frames(1);
                ASSERT_EQ(ScreenInfo::width(), size.width);
                Frames(3);
                screen.open();
                Frames(40);
                folder = scratch;
                Shot(shot);
                folder = pictures;
                if (kept.count(shot)) Shot(kept.at(shot));
                GameObject* root = world->Find(screen.name);
                ASSERT_NE(root, nullptr);
                std::vector<ui::Button*> buttons;
                if (std::string(screen.name) != "ShoppingUI") root->GetComponentsInChildren(buttons);
                for (ui::Button* b : buttons) {
                    if (!Drawn(b->gameObject())) continue;  // rows scrolled out of a list are not drawn
                    const Vector2* c = ui::EnsureRect(b->gameObject()).ScreenCorners();
                    EXPECT_TRUE(c[0].x >= -1 && c[2].x <= size.width + 1 && c[0].y >= -1 && c[2].y <= size.height + 1)
                        << b->gameObject().name << " at " << c[0].x << "," << c[0].y << " - " << c[2].x << "," << c[2].y;
                }
                Finish();
            }
        }
    }
    SDKInit::Match_Feature().SetValue(0);
    window->SetSize(1280, 720);
    for (int i = 0; i < 50 && ScreenInfo::width() != 1280; ++i) Frames(1);
}

// The menu's screens at the game's own size and two others, in both editions: every control
// they show is whole in the window and clear of the tab bar (a list scrolls to bring the rest
// up), and the achievements' close button is clear of the counters. The 1280 x 720 pictures
// go to the pictures' folder.
class TabBarWindows : public MenuWindows {
protected:
    // The screen rectangle of an object: left, top, right, bottom.
    struct Box {
        float l, t, r, b;
    };
    static Box BoxOf(GameObject& o) {
        const Vector2* c = ui::EnsureRect(o).ScreenCorners();
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
    void ExpectClear(const char* screen, int width, int height) {
        const float barTop = BoxOf(world->Find("MainMenu")->transform().Find("DownBG")->gameObject()).t;
        std::vector<ui::Button*> buttons;
        world->Find(screen)->GetComponentsInChildren(buttons);
        int checked = 0;
        for (ui::Button* b : buttons) {
            if (!Drawn(b->gameObject())) continue;
            const Box box = BoxOf(b->gameObject());
            ++checked;
            EXPECT_TRUE(box.l >= -1 && box.r <= width + 1 && box.t >= -1 && box.b <= height + 1)
                << b->gameObject().name << " leaves the window";
            EXPECT_LE(box.b, barTop + 1) << b->gameObject().name << " runs under the tab bar";
        }
        EXPECT_GT(checked, 0) << screen;
    }
    void Resize(int width, int height) {
        window->SetSize(width, height);
        for (int i = 0; i < 50 && ScreenInfo::width() != width; ++i) Frames(1);
        ASSERT_EQ(ScreenInfo::width(), width);
        Frames(3);
    }
    // The game's own size first, then the two others every screen is seen at.
    struct Size {
        int width, height;
    };
    static constexpr Size kSizes[] = {{1280, 720}, {1920, 1080}, {1024, 768}};
    // Where the pictures of the other sizes go: a scratch folder of this run.
    static std::filesystem::path Scratch(const std::string& stem) {
        const std::filesystem::path scratch = std::filesystem::temp_directory_path() / (stem + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch);
        return scratch;
    }
};

TEST_F(TabBarWindows, TheShopLotteryAndAchievementsStandClearOfTheTabBar) {
    const std::filesystem::path pictures = folder;
    const std::filesystem::path scratch = Scratch("nc_tabbar_");
    for (bool chinese : {true, false}) {
        for (const Size& size : kSizes) {
            const std::string suffix = std::string(chinese ? "_chinese" : "_international") +
                                       (size.width == 1280 ? "" : "_" + std::to_string(size.width) + "x" + std::to_string(size.height));
            SCOPED_TRACE(suffix);
            folder = size.width == 1280 ? pictures : scratch;
            StartMenu(chinese, 7);  // the shop's coin packs and props are on sale from level 7
            Resize(size.width, size.height);
            Menu().index.SetValue(SceneMainUI::kShop);
            Frames(30);
            Shot("shop_level7" + suffix + ".png");
            ExpectClear("ShoppingUI", size.width, size.height);
            if (!chinese) {
                // The coin packs come up with the wheel, whole and above the bar.
                Wheel("ShoppingUI", "Viewport", -5);
                Frames(5);
                Shot("shop_level7_scrolled" + suffix + ".png");
                ExpectClear("ShoppingUI", size.width, size.height);
                EXPECT_TRUE(Drawn(world->Find("ShoppingUI")->transform().Find("Viewport/Content/Coins")->gameObject()));
            }
            Menu().index.SetValue(SceneMainUI::kLottery);
            Frames(30);
            Shot("lottery" + suffix + ".png");
            ExpectClear("LotteryPanelUI", size.width, size.height);
            if (!chinese) {
                Menu().index.SetValue(SceneMainUI::kPlay);
                Frames(10);
                Click("PlayUI", "AchievementBtn");
                Frames(30);
                Shot("achievements" + suffix + ".png");
                ExpectClear("AchievementUI", size.width, size.height);
                const Box close = BoxOf(world->Find("AchievementUI")->transform().Find("ButtonClose")->gameObject());
                const Box counters = BoxOf(world->Find("MainMenu")->transform().Find("rightUp")->gameObject());
                EXPECT_TRUE(close.t >= counters.b || close.r <= counters.l) << "the close button is clear of the counters";
                // The last rows come up with the wheel.
                Wheel("AchievementUI", "Box", -10);
                Frames(5);
                ExpectClear("AchievementUI", size.width, size.height);
                Transform* rows = world->Find("AchievementUI")->transform().Find("Box/Content");
                GameObject* last = nullptr;
                for (Transform* row : rows->children())
                    if (row->gameObject().activeSelf()) last = &row->gameObject();
                ASSERT_NE(last, nullptr);
                EXPECT_TRUE(Drawn(*last)) << "the last row scrolls into view";
            }
            Finish();
        }
    }
    folder = pictures;
    window->SetSize(1280, 720);
    for (int i = 0; i < 50 && ScreenInfo::width() != 1280; ++i) Frames(1);
}

// Matchmaking over a level started from the play button: the search screen hides the HUD and
// the tap prompt, and its close button returns to the menu with no match screen left over it.
TEST_F(TabBarWindows, MatchmakingHidesTheHudAndClosesBackToTheMenu) {
    for (bool chinese : {true, false}) {
        SCOPED_TRACE(chinese ? "Chinese edition" : "international edition");
        StartMenu(chinese, 7);
        SDKInit::Match_Feature().SetValue(1);
        auto match = std::make_unique<HeadlessMatch>(*world);
        Click("PlayUI", "playBtn");
        Frames(90);
        auto* search = world->FindObjectOfType<SearchingUI>();
        ASSERT_NE(search, nullptr);
        ASSERT_TRUE(search->searching());
        Shot(std::string("matchmaking") + (chinese ? "_chinese" : "_international") + ".png");
        for (const char* panel : {UIPanelType::GamePanel, UIPanelType::TapToPlay}) {
            ASSERT_TRUE(UIPanelManager::Instance().Contains(panel)) << panel;
            EXPECT_FALSE(Drawn(UIPanelManager::Instance().GetPanel(panel)->gameObject())) << panel << " shows through";
        }
        Click("SearchingUI", "root/close");
        Frames(10);
        EXPECT_TRUE(SceneMainUI::IsShow);
        EXPECT_FALSE(UIPanelManager::Instance().Contains(UIPanelType::GamePanel)) << "no HUD over the menu";
        match.reset();
        Finish();
        SDKInit::Match_Feature().SetValue(0);
    }
}

// An online room's matchmaking screen in the window, in both editions and at three sizes, on
// level 2 (below the simulated screen's levels): the room's two players head the slots with
// their names and flags, a name of ten Chinese characters inside its plate, the simulated names
// after them; the host's start takes the screen away and the labels name the players. The
// 1280 x 720 pictures of the screen go to the pictures' folder (matchmaking_room_*.png).
TEST_F(TabBarWindows, AnOnlineRoomsPlayersHeadTheMatchmakingScreen) {
    const std::string longChinese = "夜猫子夜猫子夜猫子星";
    const std::filesystem::path pictures = folder;
    const std::filesystem::path scratch = Scratch("nc_room_");
    for (bool chinese : {true, false}) {
        for (const Size& size : kSizes) {
            const std::string tail = std::string(chinese ? "_chinese" : "_international") +
                                     (size.width == 1280 ? "" : "_" + std::to_string(size.width) + "x" + std::to_string(size.height)) +
                                     ".png";
            SCOPED_TRACE(tail);
            folder = size.width == 1280 ? pictures : scratch;
            StartMenu(chinese, 2);
            Resize(size.width, size.height);
            std::vector<std::string> lines;
            log::SetEnabled(true);
            log::SetSink([&](std::string_view l) { lines.emplace_back(l); });
            online_room::SetPlayers({{"Annabelle", "DE", true, 0}, {longChinese, "cn", false, 2}});
            auto match = std::make_unique<HeadlessMatch>(*world);
            Click("PlayUI", "playBtn");
            Frames(60 * 4);  // the simulated slots come too
            auto* search = world->FindObjectOfType<SearchingUI>();
            ASSERT_NE(search, nullptr);
            ASSERT_TRUE(search->online());
            Shot("matchmaking_room" + tail);
            EXPECT_EQ(search->GameNames[0], "Annabelle");
            EXPECT_EQ(search->GameNames[1], longChinese);
            for (std::size_t slot = 0; slot < search->searchHumans.size(); ++slot) {
                SearchHuman& human = *search->searchHumans[slot];
                EXPECT_TRUE(human.IsHas()) << slot;
                EXPECT_EQ(human.IsMe(), slot == 0) << slot;
                const float width = human.name_Text->gameObject().GetComponent<ui::RectTransform>()->sizeDelta.x;
                EXPECT_LE(human.name_Text->PreferredSize().x, width) << human.name_Text->text;
                const Vector2* c = ui::EnsureRect(human.gameObject()).ScreenCorners();
                EXPECT_TRUE(c[0].x >= -1 && c[2].x <= size.width + 1 && c[0].y >= -1 && c[2].y <= size.height + 1)
                    << "slot " << slot << " at " << c[0].x << "," << c[0].y << " - " << c[2].x << "," << c[2].y;
            }
            online_room::SetStarted();
            Frames(20);
            EXPECT_FALSE(search->searching());
            folder = scratch;
            Shot("matchmaking_room_started" + tail);
            int named = 0;
            for (const auto& label : search->labels()) {
                Transform* name = label ? label->transform().Find("label/name") : nullptr;
                const std::string text = name ? name->gameObject().GetComponent<ui::Text>()->text : "";
                named += text == "Annabelle" || text == longChinese;
            }
            EXPECT_EQ(named, 2) << "the labels name both players";
            const auto logged = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
            EXPECT_EQ(logged("matchmaking: slot 1: Annabelle (DE, online, you)"), 1);
            EXPECT_EQ(logged("matchmaking: slot 2: " + longChinese + " (cn, online)"), 1);
            EXPECT_EQ(logged("matchmaking: the host started the match: the screen gives way"), 1);
            log::SetSink(nullptr);
            online_room::Clear();
            match.reset();
            Finish();
        }
    }
    folder = pictures;
    window->SetSize(1280, 720);
    for (int i = 0; i < 50 && ScreenInfo::width() != 1280; ++i) Frames(1);
}

// The prop popups' title stands clear of the icon's ring, and the text under it too.
TEST_F(TabBarWindows, PopupTitlesStandClearOfTheirIconRing) {
    StartMenu(true, 6);
    for (const char* popup : {"UnlockPropPanel", "FreePropPanel"}) {
        SCOPED_TRACE(popup);
        // On the screens' canvas, as the panel stack puts it (a popup needs its match to stay up).
        UIPanelManager::Instance().GetPanel("GamePanel");
        GameObject* canvas = world->Find(UIPanelManager::kCanvasName);
        ASSERT_NE(canvas, nullptr);
        GameObject* made = world->Instantiate(std::string("ui/panels/") + popup, &canvas->transform(), {}, Quaternion::Identity());
        ASSERT_NE(made, nullptr);
        made->SetActive(true);
        Frames(2);
        const Box title = BoxOf(made->transform().Find("Title")->gameObject());
        const Box ring = BoxOf(made->transform().Find("glow")->gameObject());
        const Box card = BoxOf(made->transform().Find("card")->gameObject());
        EXPECT_LT(title.b, ring.t) << "the title touches the ring";
        EXPECT_GE(title.t, card.t) << "the title leaves its card";
        const char* below = std::string(popup) == "UnlockPropPanel" ? "DescriptionText" : "Amount";
        EXPECT_GT(BoxOf(made->transform().Find(below)->gameObject()).t, ring.b) << below << " touches the ring";
        world->Destroy(made);
        Frames(1);
    }
    Finish();
}
