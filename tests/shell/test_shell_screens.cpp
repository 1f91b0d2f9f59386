// The shell's screens built from their own templates: the settings screen and its developer
// panel, the matchmaking screen's slot timings, the name and country panels, the rating
// popup and the consent view's statuses. Buttons are clicked through their click streams; the
// window test drives the same screens with the pointer.
#include <algorithm>
#include <set>

#include "app/Registration.h"
#include "ui/common/CurrentLevel.h"
#include "match/controller/GameManager.h"
#include "match/input/InputManager.h"
#include "platform/core/Transform.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progression/models/SkinDataMgr.h"
#include "shell/ShellFixture.h"
#include "ui/matchmaking/SearchHuman.h"
#include "ui/matchmaking/SearchingUI.h"
#include "ui/matchmaking/UserCountryData.h"
#include "ui/matchmaking/UserNamePanel.h"
#include "ui/matchmaking/UserSelectPanel.h"
#include "ui/menu/TapToPlayUI.h"
#include "ui/panels/UIPanelManager.h"
#include "ui/popups/ConnectUsUI.h"
#include "ui/popups/GDPRView.h"
#include "ui/popups/RateGame.h"
#include "ui/popups/StarsPopup.h"
#include "ui/settings/SceneSettingUI.h"

namespace {

// Kept outside the opener because the engine takes ownership of that object, and the tests still
// need to read the list.
std::vector<std::string> opened;

// Stands in for the platform's opener, so a click on a link is noted and no browser starts.
class RecordingOpener final : public engine::IUrlOpener {
public:
    void Open(std::string_view url) override { opened.emplace_back(url); }
};

// Prepares what the templates need before a panel is built: the registered component types, the
// panel list, and an opener that records addresses.
class ShellScreensTest : public ShellTest {
protected:
    ShellScreensTest() {
        RegisterAllComponents();
        SDKInit::ResetForTests();
        RateGame::Reset();
        opened.clear();
        engine::SetUrlOpener(std::make_unique<RecordingOpener>());
        UIPanelManager::Instance().ParseUIPanelTypeJson();
    }
    // Puts back the global state the tests change. The time scale is among it because the consent
    // view stops time while it is open.
    ~ShellScreensTest() override {
        engine::SetUrlOpener(nullptr);
        SDKInit::ResetForTests();
        world.SetTimeScale(1);
    }

    // Gives null both when there is no such panel and when it is of another type, so callers check
    // the result before using it.
    template <class T>
    T* Panel(const char* name) {
        return dynamic_cast<T*>(UIPanelManager::Instance().GetPanel(name));
    }
    // Gives null when the path leads nowhere or the object there lacks the component.
    template <class T>
    static T* PartOf(engine::Component& owner, const std::string& path) {
        engine::Transform* found = owner.transform().Find(path);
        return found ? found->gameObject().GetComponent<T>() : nullptr;
    }
    static engine::GameObject* ObjectOf(engine::Component& owner, const std::string& path) {
        engine::Transform* found = owner.transform().Find(path);
        return found ? &found->gameObject() : nullptr;
    }
    // Sends the click straight into the button's stream, past the pointer and any hit test. A
    // click that works here therefore does not prove that a player could reach the button. The
    // assertion ends just this helper, and the calling test runs on.
    static void Click(engine::Component& owner, const std::string& path) {
        auto* button = PartOf<engine::ui::Button>(owner, path);
        ASSERT_NE(button, nullptr) << path;
        button->onClick.OnNext();
    }
};

}  // namespace

TEST_F(ShellScreensTest, SettingsSoundAndVibrationSwitches) {
    // The sound counts as on from 0.9 upwards, so a stored 0.89 shows the off switch.
    const std::pair<float, bool> sounds[] = {{1.0f, true}, {0.9f, true}, {0.89f, false}, {0.0f, false}};
    for (const auto& [stored, on] : sounds) {
        ResetStatics();
        engine::Preferences().SetFloat("SoundVolume", stored);
        engine::Preferences().SetInt("VibrationVolume", on ? 1 : 0);
        // The stored values are written first and the settings reset afterwards, so that they are
        // taken from the preferences again.
        GameSetting::Reset();
        // A new world for each value, so the panel is built anew from the settings just stored.
        // The panel list is parsed again after it.
        engine::World fresh{2};
        UIPanelManager::Instance().ParseUIPanelTypeJson();
        auto* settings = Panel<SceneSettingUI>("SettingPanel");
        ASSERT_NE(settings, nullptr);
        settings->OnEnter();
        EXPECT_EQ(settings->soundOn->activeSelf(), on) << stored;
        EXPECT_EQ(settings->soundOff->activeSelf(), !on) << stored;
        EXPECT_EQ(settings->snakeOn->activeSelf(), on);
        if (on) {
            Click(*settings, "Others/soundOn");
            // The switch writes the two ends of the range and not the former volume: 0.9 goes to
            // 0, and below 0.89 goes to 1.
            EXPECT_EQ(GameSetting::Sound().Value(), 0.0f);
            EXPECT_TRUE(settings->soundOff->activeSelf());
            Click(*settings, "Others/snakeOn");
            EXPECT_EQ(GameSetting::VibrationOn().Value(), 0);
        } else {
            Click(*settings, "Others/soundOff");
            EXPECT_EQ(GameSetting::Sound().Value(), 1.0f);
        }
    }
}

TEST_F(ShellScreensTest, TheDeveloperPanelsCheatsAndSwitches) {
    // Has to be set before OnEnter, which is expected to show the developer part at once.
    DebugSettings::OpenDebug.SetValue(true);
    auto* settings = Panel<SceneSettingUI>("SettingPanel");
    ASSERT_NE(settings, nullptr);
    settings->OnEnter();
    EXPECT_TRUE(settings->DebugPanel->activeSelf());
    const std::string dev = "Others/DebugPanel/";

    // Level down from 1 stays 1; up and down move by one.
    SetCurrentLevel(1);
    Click(*settings, dev + "Sub");
    EXPECT_EQ(CurrentLevel(), 1);
    Click(*settings, dev + "Add");
    Click(*settings, dev + "Add");
    EXPECT_EQ(CurrentLevel(), 3);
    EXPECT_EQ(settings->levelText->text, "3");
    Click(*settings, dev + "Sub");
    EXPECT_EQ(CurrentLevel(), 2);

    Click(*settings, dev + "AddMoney");
    EXPECT_EQ(GameSetting::Money().Value(), 99999);
    EXPECT_EQ(GameSetting::Coin().Value(), 5000);
    Click(*settings, dev + "GreenScreen");
    EXPECT_TRUE(DebugSettings::IsClearBG.Value());
    Click(*settings, dev + "NoAds");
    EXPECT_TRUE(SDKInit::IsDebug);

    // The two camera modes exclude each other, whichever is turned on.
    auto* view = PartOf<engine::ui::Toggle>(*settings, dev + "View");
    auto* topDown = PartOf<engine::ui::Toggle>(*settings, dev + "TopDown");
    ASSERT_TRUE(view && topDown);
    // Clicked through the toggle itself, so the path from the toggle to the setting is covered
    // along with the one back from the setting to the toggle.
    view->OnPointerClick({});
    EXPECT_TRUE(SceneSettingUI::View.Value());
    topDown->OnPointerClick({});
    EXPECT_TRUE(SceneSettingUI::TopDown.Value());
    EXPECT_FALSE(SceneSettingUI::View.Value());
    EXPECT_FALSE(view->isOn.Value());
    view->OnPointerClick({});
    EXPECT_FALSE(SceneSettingUI::TopDown.Value());
    EXPECT_FALSE(topDown->isOn.Value());
    // The reveal turning the view off is followed by its toggle.
    SceneSettingUI::View.SetValue(false);
    EXPECT_FALSE(view->isOn.Value());

    auto* blood = PartOf<engine::ui::Toggle>(*settings, dev + "Blood");
    ASSERT_NE(blood, nullptr);
    EXPECT_TRUE(blood->isOn.Value());
    blood->OnPointerClick({});
    EXPECT_FALSE(DebugSettings::_Blood.Value());
    EXPECT_EQ(SceneSettingUI::toggles.size(), 4u);

    // Comes last because it empties the preferences and asks the application to quit.
    engine::Preferences().SetInt("Money", 1);
    Click(*settings, dev + "ClearAll");
    EXPECT_FALSE(engine::Preferences().HasKey("Money"));
    EXPECT_TRUE(engine::application::QuitRequested());
}

TEST_F(ShellScreensTest, TheWeaponsCheatOwnsEveryLotterySkinAndSavesTheCatalogue) {
    DebugSettings::OpenDebug.SetValue(true);
    auto* settings = Panel<SceneSettingUI>("SettingPanel");
    ASSERT_NE(settings, nullptr);
    settings->OnEnter();
    SkinDataMgr* skins = SkinDataMgr::Instance();
    ASSERT_FALSE(skins->skinStore.LuckySkinStore.empty()) << "the catalogue has lottery skins to grant";
    // Adds up haveGot as 0 or 1 over the four lists outside the lottery. An equal sum before and
    // after the click shows that the cheat granted nothing there.
    const auto ownedOutsideTheLottery = [](const SkinStore& store) {
        int owned = 0;
        for (SkinType type : {SkinType::HeadSkin, SkinType::BodySkin, SkinType::WeaponSkin, SkinType::StarSkin})
            for (const SkinInfo& skin : store.ListOf(type)) owned += skin.haveGot;
        return owned;
    };
    const int ownedBefore = ownedOutsideTheLottery(skins->skinStore);

    Click(*settings, "Others/DebugPanel/Weapons");
    for (const SkinInfo& skin : skins->skinStore.LuckySkinStore) EXPECT_TRUE(skin.haveGot) << skin.SkinName;
    EXPECT_EQ(ownedOutsideTheLottery(skins->skinStore), ownedBefore) << "only the lottery's skins are granted";

    // Saved: a catalogue loaded afresh from the record store has them owned too.
    world.Destroy(&skins->gameObject());
    Step();
    SkinDataMgr* reloaded = SkinDataMgr::Instance();
    EXPECT_FALSE(engine::Records().Load(std::string(SkinDataMgr::CatalogueKey()), "").empty());
    ASSERT_FALSE(reloaded->skinStore.LuckySkinStore.empty());
    for (const SkinInfo& skin : reloaded->skinStore.LuckySkinStore) EXPECT_TRUE(skin.haveGot) << skin.SkinName;
}

TEST_F(ShellScreensTest, WithoutTheMarkerTheDeveloperPanelStaysHiddenAndCloseShrinksThePanel) {
    auto* settings = Panel<SceneSettingUI>("SettingPanel");
    ASSERT_NE(settings, nullptr);
    settings->OnEnter();
    EXPECT_FALSE(settings->DebugPanel->activeSelf());
    EXPECT_FALSE(settings->privacyBtn->activeSelf());
    // Changed while the panel is already open, so the button has to follow the value and not just
    // be set on entry.
    SDKInit::isGDPR().SetValue(true);
    EXPECT_TRUE(settings->privacyBtn->activeSelf());
    // Leaves the opening animation time to finish, so the scale is compared at rest.
    StepSeconds(0.4f);
    EXPECT_NEAR(settings->others->transform().localScale().x, 1, 1e-3);
    Click(*settings, "Others/closeBtn");
    // Closing is not immediate: the panel still counts as shown while it shrinks and is gone
    // within the next 0.3 s.
    EXPECT_TRUE(settings->IsShown());
    StepSeconds(0.3f);
    EXPECT_FALSE(settings->IsShown());
}

TEST_F(ShellScreensTest, ConsentStatusesFollowTheSwitchesAndTheAgreeButtons) {
    struct Case {
        const char* name;
        int start;
        void (*act)(GDPRView&);
        int status;
        int page;  // shown afterwards; 0 closed
    };
    // The status holds two bits, 2 for ads and 1 for analytics, with -1 for no answer yet. A first
    // switch counts the other one as given: ads off from -1 leaves 1, analytics off leaves 2.
    // Agreeing on page 3 turns -1 into 3 and closes, but with 1 it keeps the status and leads on
    // to page 4.
    const Case cases[] = {
        {"ads off on a fresh install", -1, [](GDPRView& v) { v.OnClickAds(false); }, 1, 3},
        {"analytics off on a fresh install", -1, [](GDPRView& v) { v.OnClickSdk(false); }, 2, 3},
        {"analytics on on a fresh install", -1, [](GDPRView& v) { v.OnClickSdk(true); }, 3, 3},
        {"ads back on", 1, [](GDPRView& v) { v.OnClickAds(true); }, 3, 3},
        {"agree from page 3 with 1", 1, [](GDPRView& v) { v.OnClickAgree3(); }, 1, 4},
        {"agree from page 3 unanswered", -1, [](GDPRView& v) { v.OnClickAgree3(); }, 3, 0},
        {"agree from page 3 with both", 3, [](GDPRView& v) { v.OnClickAgree3(); }, 3, 0},
        {"agree to all", 2, [](GDPRView& v) { v.OnClickAgree(); }, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStatics();
        engine::Preferences().SetInt("GDPRStatus", c.start);
        engine::GameObject* made = world.Instantiate(GDPRView::kTemplate, nullptr, {}, engine::Quaternion::Identity());
        ASSERT_NE(made, nullptr);
        GDPRView& view = *made->GetComponent<GDPRView>();
        view.Show(3, true);
        // The game stands still for as long as a page is open.
        EXPECT_EQ(world.time().timeScale, 0);
        c.act(view);
        EXPECT_EQ(view.Status->Value(), c.status);
        // The default of -9 is no status, so a value that was never stored would fail here.
        EXPECT_EQ(engine::Preferences().GetInt("GDPRStatus", -9), c.status);
        EXPECT_EQ(view.shownPage(), c.page);
        // No answer needs its own test because -1 has every bit set, and the mask alone would read
        // it as consent to ads.
        EXPECT_EQ(view.BtnAdsObj->activeSelf(), c.status != -1 && (c.status & 2) != 0);
        EXPECT_EQ(view.BtnSdkUnObj->activeSelf(), c.status == -1 || (c.status & 1) == 0);
        EXPECT_EQ(world.time().timeScale, c.page == 0 ? 1 : 0);
        world.Destroy(made);
        Step();
    }
}

TEST_F(ShellScreensTest, ConsentOpensItselfWhileItAppliesAndIsNotFullyGiven) {
    engine::GameObject* made = world.Instantiate(GDPRView::kTemplate, nullptr, {}, engine::Quaternion::Identity());
    GDPRView& view = *made->GetComponent<GDPRView>();
    EXPECT_EQ(view.shownPage(), 0);
    EXPECT_FALSE(view.GDPRBtn->activeSelf());
    // The view was closed until now because consent did not apply; a few frames after it does,
    // page 1 opens without a click.
    SDKInit::isGDPR().SetValue(true);
    Step(4);
    EXPECT_EQ(view.shownPage(), 1);
    view.OnClickNext(3);
    // Leaves status 1, which is less than full consent, so the button for coming back stays
    // visible after Hide.
    view.OnClickAds(false);
    view.Hide();
    EXPECT_TRUE(view.GDPRBtn->activeSelf());  // to change one's mind later
    Click(view, "GDPRBtn");
    EXPECT_EQ(view.shownPage(), 3);
    Click(view, "Content/View3/Agree");
    EXPECT_EQ(view.shownPage(), 4);
    // Agreeing on page 4 raises the status from 1 to 3, and with both consents given the button
    // disappears.
    Click(view, "Content/View4/Agree");
    EXPECT_EQ(view.Status->Value(), 3);
    EXPECT_FALSE(view.GDPRBtn->activeSelf());
}

TEST_F(ShellScreensTest, TheRatingPopupComesOnceAtLevelFiveAndSendsOnlyWithEnoughStars) {
    struct Case {
        int star;
        bool opens;
    };
    // Star numbers start at 0, so the limit lies between the third star, Star_2, and the fourth,
    // Star_3. Send works for both, but the lower one opens no page.
    for (const Case c : {Case{3, true}, Case{2, false}, Case{4, true}}) {
        ResetStatics();
        RateGame::Reset();
        opened.clear();
        engine::World fresh{4};
        UIPanelManager::Instance().ParseUIPanelTypeJson();
        auto* popup = Panel<StarsPopup>("StarsPopup");
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->IsShown());
        SetCurrentLevel(4);
        EXPECT_FALSE(popup->IsShown());
        SetCurrentLevel(5);
        ASSERT_TRUE(popup->IsShown());
        EXPECT_EQ(engine::Preferences().GetInt("hasPopup", 0), 1);
        // Sending is locked until a star is chosen.
        EXPECT_FALSE(popup->send->interactable);
        Click(*popup, "child/starsHolder/Star_" + std::to_string(c.star));
        EXPECT_TRUE(popup->send->interactable);
        // The chosen star and those before it are filled: with Star_3, numbers 0 to 3 are filled
        // and 4 is not.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(ObjectOf(*popup, "child/starsHolder/Star_" + std::to_string(i) + "/Filled")->activeSelf(),
                      i <= c.star);
        // Sending destroys the popup, so the raw pointer cannot be asked about it later. The
        // handle turns empty once the object is gone, which is checked after a step.
        engine::Handle<StarsPopup> handle(popup);
        Click(*popup, "child/send");
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.star;
        fresh.Step(kFrame);
        EXPECT_TRUE(handle.IsEmpty());
    }
    // A later run (the stored flag set) reaching level 5 again: no popup.
    engine::World later{5};
    UIPanelManager::Instance().ParseUIPanelTypeJson();
    // There is no ResetStatics here, so the stored hasPopup flag from the last case survives this
    // reset and is what holds the popup back.
    RateGame::Reset();
    auto* popup = Panel<StarsPopup>("StarsPopup");
    SetCurrentLevel(4);
    SetCurrentLevel(5);
    EXPECT_FALSE(popup->IsShown());
}

TEST(ConnectUsHeadline, TheDeviceLanguageDecidesAndTheChineseEditionSpeaksChineseOtherwise) {
    struct Case {
        engine::SystemLanguage language;
        bool chineseEdition;
        const char* headline;
    };
    // A language with its own text wins in either edition, as German does in the Chinese one.
    // English and an unknown language fall back on the edition: simplified Chinese in the Chinese
    // edition, English otherwise.
    const Case cases[] = {
        {engine::SystemLanguage::German, true, "-Setze dich mit uns in Verbindung!-"},
        {engine::SystemLanguage::Unknown, true, "-----------请联系我们！-----------"},
        {engine::SystemLanguage::English, true, "-----------请联系我们！-----------"},
        {engine::SystemLanguage::Unknown, false, "---------Connect with us!---------"},
        {engine::SystemLanguage::ChineseTraditional, false, "-----------與我們連結！-----------"},
    };
    for (const Case& c : cases) EXPECT_STREQ(ConnectUsHeadline(c.language, c.chineseEdition), c.headline);
}

TEST(StarName, TheIndexAfterTheLastUnderscore) {
    // The text after the last underscore must be a whole number of digits that fits an int, so
    // "a_b_12" gives 12. No underscore, nothing after it, a letter, a minus sign or too many
    // digits all give -1.
    const std::pair<std::string_view, int> cases[] = {
        {"Star_0", 0}, {"Star_4", 4}, {"a_b_12", 12}, {"Star", -1}, {"Star_", -1}, {"Star_x", -1}, {"Star_-1", -1},
        {"Star_99999999999999999999", -1}};
    for (const auto& [name, index] : cases) EXPECT_EQ(StarIndexOf(name), index) << name;
}

TEST_F(ShellScreensTest, TheNameFieldStoresTenCharactersAndAnEmptyEntryKeepsTheName) {
    UserCountryData* data = UserCountryData::Instance();
    data->CountryUserName->SetValue("Player0712");
    auto* panel = Panel<UserNamePanel>("UserNamePanel");
    ASSERT_NE(panel, nullptr);
    panel->OnEnter();
    ASSERT_TRUE(panel->inputField);
    EXPECT_EQ(panel->inputField->text(), "Player0712");
    panel->inputField->SetText("ABCDEFGHIJKLMN");
    // The full text is handed over as the field would do it. The cut has to reach the stored name
    // and the field alike, or the player would see a name that was not kept.
    panel->EndEdit("ABCDEFGHIJKLMN");
    EXPECT_EQ(data->CountryUserName->Value(), "ABCDEFGHIJ");
    EXPECT_EQ(panel->inputField->text(), "ABCDEFGHIJ");
    EXPECT_EQ(engine::Preferences().GetString("CountryUserName", ""), "ABCDEFGHIJ");
    panel->EndEdit("");
    EXPECT_EQ(data->CountryUserName->Value(), "ABCDEFGHIJ");
    EXPECT_EQ(panel->inputField->text(), "ABCDEFGHIJ");
    // Thirteen characters go in and ten are kept, so the limit counts characters and not bytes.
    panel->EndEdit("夜间追逐游戏的玩家名字很长");
    EXPECT_EQ(data->CountryUserName->Value(), "夜间追逐游戏的玩家名");
}

TEST_F(ShellScreensTest, TheCountryPickerStartsHiddenAndAFlagSetsTheCountry) {
    UserCountryData* data = UserCountryData::Instance();
    auto* panel = Panel<UserNamePanel>("UserNamePanel");
    panel->OnEnter();
    ASSERT_TRUE(panel->userSelectPanel);
    EXPECT_FALSE(panel->userSelectPanel->IsShown());
    Click(*panel, "icon");
    EXPECT_TRUE(panel->userSelectPanel->IsShown());
    Click(*panel->userSelectPanel, "Root/bg/Flag14");
    EXPECT_EQ(data->CountryIndex->Value(), 14);
    // The picture next to the name has to change with the index, without entering the panel again.
    EXPECT_EQ(panel->icon->sprite, data->CountrySprites2[14]);
    engine::GameObject* marker = panel->userSelectPanel->selected.Get();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->activeSelf());
    // The marker is expected as the last child of its parent, behind its siblings in order.
    EXPECT_EQ(marker->transform().parent()->children().back(), &marker->transform());
    Click(*panel->userSelectPanel, "Root/CloseBtn");
    EXPECT_FALSE(panel->userSelectPanel->IsShown());
}

TEST(Reservoir, DrawsDistinctIndicesInRange) {
    // A fixed seed, so a failing draw can be repeated.
    engine::Random random(9);
    // With a total of 4 the draw has to return every index, the tightest case for four distinct
    // picks.
    for (int total : {4, 5, 10, 20}) {
        for (int run = 0; run < 50; ++run) {
            const std::vector<int> picked = GetXuShuiChi(total, 4, random);
            ASSERT_EQ(picked.size(), 4u);
            // A set drops duplicates, so four entries mean four different indices.
            EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 4u);
            for (int i : picked) {
                EXPECT_GE(i, 0);
                EXPECT_LT(i, total);
            }
        }
    }
}
