// The upgrade screen: browsing both rosters on the model stage, buying and choosing, and the
// stat rows' texts and buttons.
#include "ScreensFixture.h"

#include "foundation/settings/GameSetting.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/models/ModelParameter.h"
#include "progression/rosters/CharacterOwnership.h"
#include "match/camera/EnterScene.h"
#include "match/controller/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "progression/upgrades/Model_Upgrade.h"
#include "platform/render/Image.h"
#include "ui/upgrade/RosterPortraits.h"
#include "ui/upgrade/UpgradeUI.h"

namespace {

class UpgradeScreenTest : public ScreensTest {
protected:
    // Each test starts on the entered screen, with two frames already run. The screen is checked
    // for null here because the helpers below use it directly.
    void SetUp() override {
        Load(5);
        screen = Panel<UpgradeUI>("UpgradeUI");
        ASSERT_NE(screen, nullptr);
        screen->OnEnter();
        game.RunFrames(2);
    }
    // A missing object or text component comes back as a marked string holding the path, so the
    // failed comparison names the path instead of crashing on a null.
    std::string TextAt(const char* path) const {
        engine::Transform* t = screen->transform().Find(path);
        auto* text = t ? t->gameObject().GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text : "<missing " + std::string(path) + ">";
    }
    // Asks for activity in the hierarchy, so an object under a hidden parent counts as hidden. A
    // path that isn't found counts as hidden too.
    bool Shown(const char* path) const {
        engine::Transform* t = screen->transform().Find(path);
        return t && t->gameObject().activeInHierarchy();
    }
    // Runs one frame after the press, so the checks that follow see the screen after it has had an
    // update.
    void Click(const char* path) {
        engine::Transform* t = screen->transform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        t->gameObject().GetComponent<engine::ui::Button>()->onClick.OnNext();
        game.RunFrames(1);
    }
    UpgradeUI* screen = nullptr;
};

}  // namespace

TEST_F(UpgradeScreenTest, ShowsTheChosenSurvivorWithItsTwoStatRows) {
    EXPECT_EQ(TextAt("Card/Skill/playerName"), "流浪者");
    EXPECT_EQ(TextAt("Card/DownDatas/upData/Name"), "速度");
    EXPECT_EQ(TextAt("Card/DownDatas/downData/Name"), "救援");
    EXPECT_EQ(TextAt("Card/DownDatas/upData/addLevel/value"), "100");
    EXPECT_TRUE(Shown("Card/IsSelect"));
    EXPECT_FALSE(Shown("Card/BuyHuman"));
    // The first argument picks the roster, false for survivors and true for killers. The second is
    // the index within it.
    ModelParameter* shown = Model_Upgrade::Instance()->DisplayModel(false, 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->gameObject().activeInHierarchy());
}

TEST_F(UpgradeScreenTest, AnUnownedKillerIsBoughtThenChosen) {
    Click("Card/Team/leftFalse");
    // A true leftTeam means the killer side is browsed, so the arrow below moves killerIndex and
    // leaves the survivors' index alone.
    EXPECT_TRUE(Model_Upgrade::Instance()->leftTeam.Value());
    Click("LeftDatas/rightArror");
    EXPECT_EQ(Model_Upgrade::Instance()->killerIndex.Value(), 1);
    EXPECT_TRUE(Shown("Card/BuyHuman"));
    EXPECT_FALSE(Shown("Card/selectBtn")) << "an unowned killer cannot be chosen";
    EXPECT_FALSE(Shown("Card/DownDatas/upData"));
    EXPECT_EQ(TextAt("Card/BuyHuman/value"), "1200");
    Click("Card/BuyHuman");
    EXPECT_TRUE(Shown("Card/BuyHuman")) << "no coins: nothing happens";
    // The price is 1200, so 1500 coins must leave 300. Buying only unlocks: the select button
    // appears, and the killer becomes the chosen one only when that is pressed.
    GameSetting::Money().SetValue(1500);
    Click("Card/BuyHuman");
    EXPECT_EQ(GameSetting::Money().Value(), 300);
    EXPECT_TRUE(Shown("Card/selectBtn"));
    EXPECT_TRUE(Shown("Card/DownDatas/upData"));
    Click("Card/selectBtn");
    EXPECT_EQ(CharacterOwnership::Chosen(true), 1);
    EXPECT_TRUE(Shown("Card/IsSelect"));
    // The arrows wrap: back past the first killer to the last.
    Click("LeftDatas/leftArror");
    // The first press went from killer 1 to 0, and this one wraps from 0 to 2, the last of three.
    Click("LeftDatas/leftArror");
    EXPECT_EQ(Model_Upgrade::Instance()->killerIndex.Value(), 2);
}

TEST_F(UpgradeScreenTest, ALevelBoughtOnTheRowIsStoredAndRedrawn) {
    // Exactly the price of the first level, so the purchase leaves 0. The stored level goes from 0
    // to 1, the row then shows +5%, and the next level costs 160.
    GameSetting::Money().SetValue(100);
    Click("Card/DownDatas/upData/addLevel");
    EXPECT_EQ(engine::Preferences().GetInt("P_Speed0", 0), 1);
    EXPECT_EQ(TextAt("Card/DownDatas/upData/addText"), "+5%");
    EXPECT_EQ(TextAt("Card/DownDatas/upData/addLevel/value"), "160");
    EXPECT_EQ(GameSetting::Money().Value(), 0);
}

TEST_F(UpgradeScreenTest, TheSkinTabEnteredBeforeTheUpgradeTabLeavesKeepsTheStage) {
    BasePanel* shop = UIPanelManager::Instance().GetPanel("SkinShopUI");
    ASSERT_NE(shop, nullptr);
    shop->OnEnter();  // the menu enters the new tab first
    // The upgrade screen leaves while the skin shop already uses the same stage, so its OnExit
    // must not hide the model. Only when the shop leaves as well does the model go.
    screen->OnExit();
    ModelParameter* shown = Model_Upgrade::Instance()->DisplayModel(false, 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->gameObject().activeInHierarchy());
    shop->OnExit();
    EXPECT_FALSE(shown->gameObject().activeInHierarchy());
}

namespace {

class ModelStageTabsTest : public ScreensTest {
protected:
    // Each shown display model with the stage place it stands on.
    static std::vector<std::string> ShownModels() {
        std::vector<std::string> shown;
        Model_Upgrade* stage = Model_Upgrade::Instance();
        // Survivors are listed before killers and by rising index, so the expected lists in the
        // tests must keep that order.
        for (bool killers : {false, true})
            for (int i = 0;; ++i) {
                // The inner loop has no upper bound. It ends at the first index for which the
                // stage returns null, so the rosters may grow without a change here.
                ModelParameter* m = stage->DisplayModel(killers, i);
                if (!m) break;
                // Only visible models are recorded, each with the name of the object it is
                // parented to, as in "killer 2 at LeftPos".
                if (m->gameObject().activeInHierarchy())
                    shown.push_back(std::string(killers ? "killer " : "survivor ") + std::to_string(i) + " at " +
                                    m->transform().parent()->gameObject().name);
            }
        return shown;
    }
};

}  // namespace

TEST_F(ModelStageTabsTest, ThePlayTabShowsTheChosenPairAndEachTabItsOwnView) {
    LevelSetting::SetValue(8);
    // Ownership, money and the choice are settled before the scene loads, so the menu opens with
    // killer 2 already chosen. The 100 coins cover the price of 100 passed to TryBuy exactly.
    CharacterOwnership::OwnFirstCharacters();
    GameSetting::Money().SetValue(100);
    ASSERT_TRUE(CharacterOwnership::TryBuy(true, 2, 100));
    ASSERT_TRUE(CharacterOwnership::Choose(true, 2));
    ASSERT_TRUE(game.world.LoadSceneNow(0));
    SceneMainUI& menu = SpawnMenu();
    using Views = std::vector<std::string>;
    const Views play = {"survivor 0 at RightPos", "killer 2 at LeftPos"};
    EXPECT_EQ(ShownModels(), play) << "the menu opens on the play tab, in the play view";
    EXPECT_TRUE(Model_Upgrade::Instance()->stageCamera()->enabled());

    // No frame is run between setting the tab and reading the stage, here or below, so the change
    // of view has to happen within SetValue itself.
    menu.index.SetValue(SceneMainUI::kUpgrade);
    EXPECT_EQ(ShownModels(), (Views{"survivor 0 at UpgradePos"})) << "the upgrade tab: the browsed character alone";
    menu.index.SetValue(SceneMainUI::kPlay);
    EXPECT_EQ(ShownModels(), play) << "back on the play tab";
    menu.index.SetValue(SceneMainUI::kSkins);
    EXPECT_EQ(ShownModels(), (Views{"survivor 0 at UpgradePos"})) << "the skin shop: its current model alone";
    menu.index.SetValue(SceneMainUI::kShop);
    EXPECT_TRUE(ShownModels().empty()) << "the shop has no stage";
    // Back to the play tab first, so that there are models on the stage for Hide to remove. From
    // the shop tab the list would be empty already.
    menu.index.SetValue(SceneMainUI::kPlay);
    menu.Hide();
    EXPECT_TRUE(ShownModels().empty()) << "a hidden menu hides the stage";
    EXPECT_FALSE(Model_Upgrade::Instance()->stageCamera()->enabled());
}

// The menu after a match comes over the finished level, whose camera covers the start scene's:
// the stage draws over that one, on the play tab and on the upgrade tab.
TEST_F(ModelStageTabsTest, AfterAMatchTheStageDrawsOverTheLevelsCamera) {
    LevelSetting::SetValue(4);
    CharacterOwnership::OwnFirstCharacters();
    Load(4);
    game.Tap();
    game.RunFrames(30);
    engine::Camera* shown = engine::Camera::shown(game.world);
    ASSERT_NE(shown, nullptr);
    // Checks the starting condition: after the tap and 30 frames the level's camera is the shown
    // one, not the start scene's. Without it the overlay checks below would not cover the case
    // after a match.
    ASSERT_NE(shown, EnterScene::cameraData.Get()) << "the level's camera is the one that shows";
    SceneMainUI& menu = SpawnMenu();  // as the results bring it back
    engine::Camera* eye = Model_Upgrade::Instance()->stageCamera();
    ASSERT_NE(eye, nullptr);
    for (int tab : {SceneMainUI::kPlay, SceneMainUI::kUpgrade}) {
        SCOPED_TRACE(tab);
        menu.index.SetValue(tab);
        EXPECT_FALSE(ShownModels().empty());
        EXPECT_TRUE(eye->enabled());
        // The shown camera is asked for again on each tab, so the overlay is looked for on
        // whichever camera is showing at that moment.
        EXPECT_TRUE(engine::Camera::shown(game.world)->HasOverlay(*eye));
    }
}

TEST_F(UpgradeScreenTest, TheMoreButtonSlidesToTheSecondPageAndBackBringsTheStatRows) {
    auto restX = [this](const char* path) {
        return screen->transform().Find(path)->gameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition.x;
    };
    // The rest positions are read before any slide, so the later checks measure travel from the
    // actual layout and not from fixed coordinates.
    const float firstRest = restX("Card/DownDatas");
    const float secondRest = restX("Card/DownData2");
    EXPECT_FALSE(Shown("Card/DownData2"));
    Click("Card/DownDatas/more");
    EXPECT_TRUE(GameManager::UIIsMove) << "a slide holds the shared flag";
    EXPECT_TRUE(Shown("Card/DownData2"));
    EXPECT_TRUE(Shown("Card/DownDatas")) << "the first page leaves over the slide time";
    // Pressed while UIIsMove is still true. The press must be dropped, leaving the second page as
    // the target of the running slide.
    Click("Card/DownData2/backBtn");
    EXPECT_TRUE(screen->SecondPageShown()) << "a click during the slide is ignored";
    // The slide's length in frames at 60 a second, plus two to be past its end: a moveTime of 0.5
    // gives 30 + 2 = 32 frames.
    game.RunFrames(static_cast<int>(screen->moveTime * 60) + 2);
    EXPECT_FALSE(GameManager::UIIsMove);
    EXPECT_FALSE(Shown("Card/DownDatas"));
    EXPECT_FLOAT_EQ(restX("Card/DownDatas"), firstRest - UpgradePages::kTravel) << "out to the left";
    EXPECT_FLOAT_EQ(restX("Card/DownData2"), secondRest);

    // With the slide over, the same button now works. The pages swap places again: the first
    // returns to its rest and the second ends one kTravel to the right of its own.
    Click("Card/DownData2/backBtn");
    game.RunFrames(static_cast<int>(screen->moveTime * 60) + 2);
    EXPECT_TRUE(Shown("Card/DownDatas"));
    EXPECT_FALSE(Shown("Card/DownData2"));
    EXPECT_FLOAT_EQ(restX("Card/DownDatas"), firstRest);
    EXPECT_FLOAT_EQ(restX("Card/DownData2"), secondRest + UpgradePages::kTravel) << "the mirror image: out to the right";
    EXPECT_TRUE(Shown("Card/DownDatas/upData")) << "the stat rows are back";
}

TEST_F(UpgradeScreenTest, LeavingTheScreenMidSlideReleasesTheSharedFlag) {
    Click("Card/DownDatas/more");
    ASSERT_TRUE(GameManager::UIIsMove);
    // UIIsMove is static and outlives the screen. Once the screen has left, it must not stay set
    // by a slide that was cut off.
    screen->OnExit();
    EXPECT_FALSE(GameManager::UIIsMove) << "no other screen's slide is blocked by a screen that left";
    // Entering again must show the second page settled after a single frame, with the first page
    // hidden, although the slide never ran to its end.
    screen->OnEnter();
    game.RunFrames(1);
    EXPECT_TRUE(Shown("Card/DownData2")) << "the page the player left on";
    EXPECT_FALSE(Shown("Card/DownDatas"));
}

TEST_F(UpgradeScreenTest, TheSecondPagesPicturesBrowseTheShownSide) {
    Click("Card/DownDatas/more");
    // Waits for the slide to end, because presses made during it are ignored and the pictures
    // below would do nothing.
    game.RunFrames(static_cast<int>(screen->moveTime * 60) + 2);
    EXPECT_TRUE(Shown("Card/DownData2/h2/Survivor2")) << "the survivors' portraits stand on the buttons";
    EXPECT_FALSE(Shown("Card/DownData2/h0/Killer0"));
    Click("Card/DownData2/h2");
    EXPECT_EQ(Model_Upgrade::Instance()->humanIndex.Value(), 2);
    EXPECT_EQ(TextAt("Card/Skill/playerName"), "防暴警察");
    Click("Card/Team/leftFalse");
    EXPECT_TRUE(Shown("Card/DownData2/h0/Killer0")) << "the killer side swaps the portraits";
    // The fourth picture has no killer behind it, as the killers' indices run from 0 to 2. The
    // press must leave the browsed index at 0 and not go out of range.
    Click("Card/DownData2/h3");
    EXPECT_EQ(Model_Upgrade::Instance()->killerIndex.Value(), 0) << "no fourth killer: nothing browsed";
    Click("Card/DownData2/h1");
    EXPECT_EQ(Model_Upgrade::Instance()->killerIndex.Value(), 1);
    // Portraits are looked up by side and index, so this is the picture of the killer at index 1.
    const engine::Sprite* portrait = engine::SpriteLibrary::Get().Find("Portrait/Killer1");
    ASSERT_NE(portrait, nullptr) << "painted from the stage's model";
    EXPECT_EQ(portrait->image->width, RosterPortraits::kSize);
}
