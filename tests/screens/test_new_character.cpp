// The new-character trial at the start of a level: its schedule, what it skips, the rewarded
// video that lends the character, and the match played with it.
#include "ScreensFixture.h"
#include "foundation/settings/KeyCatalogue.h"
#include "match/camera/CameraFllow.h"
#include "match/characters/HumanBase.h"
#include "platform/render/Camera.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchTimeline.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "progression/levels/PlayScreenFlags.h"
#include "progression/models/ModelParameter.h"
#include "progression/models/ModelsGroup.h"
#include "progression/upgrades/Model_Upgrade.h"
#include "ui/unlock/NewCharacterUI.h"

namespace {

// The same value EntryForLevel returns for a level without an offer, so the table can be compared
// with it directly.
constexpr int kNone = -1;

class NewCharacterTest : public ScreensTest {
protected:
    // The popup is made once and marked persistent, since each StartLevel() loads another scene
    // that would otherwise take it away. The search includes inactive objects because the popup is
    // hidden until it has something to offer. The paid side is cleared here too, as it affects
    // which characters are offered.
    NewCharacterTest() {
        PlayScreenFlags::Reset();
        engine::GameObject* made = game.world.Instantiate(NewCharacterUI::kTemplate, nullptr, engine::Vector3::Zero(),
                                                           engine::Quaternion::Identity());
        EXPECT_NE(made, nullptr);
        game.world.MarkPersistent(made);
        popup = made->GetComponentInChildren<NewCharacterUI>(true);
    }
    ~NewCharacterTest() override { PlayScreenFlags::Reset(); }

    // Loads `level`, taps, and plays on until the reveal countdown has given the popups
    // their chance (and a few frames more).
    void StartLevel(int level) {
        Load(level);
        game.Tap();
        game.RunFrames(10);
    }
    void Click(const char* path) {
        popup->transform().Find(path)->gameObject().GetComponent<engine::ui::Button>()->onClick.OnNext();
    }
    // Marks a character as bought by writing its preference directly, with no purchase involved.
    // Killers and survivors have separate sets of keys, so the same index means a different
    // character on each side.
    static void Own(bool killer, int index) {
        engine::Preferences().SetInt((killer ? PrefKeys::BuyKiller : PrefKeys::BuyHuman).Key(index), 1);
    }
    // Gives an empty string when the player has no model set, so a missing model shows up as a
    // failed comparison and not as a crash.
    std::string PlayerModel() const {
        ModelsGroup* models = GameManager::Player()->gameObject().GetComponent<ModelsGroup>();
        return models && models->Parameter ? models->Parameter->SaveName() : "";
    }
    bool RunToReveal() {
        return game.RunUntil([] { return ZombieShowTimer::HasZombie; }, 10);
    }

    NewCharacterUI* popup = nullptr;
};

TEST_F(NewCharacterTest, EveryFourthLevelFromFiveOffersTheNextOfThreeCharacters) {
    struct Case {
        int level;
        int entry;
    };
    // The entry fits (level - 5) / 4, wrapped at three: 13 gives 8 / 4 = 2, 17 gives 12 / 4 = 3
    // and so 0 again, and 21 gives 4 and so 1. Level 4 lies before the first offer, and 7 and 10
    // lie between two.
    const Case cases[] = {{4, kNone}, {5, 0}, {7, kNone}, {9, 1}, {10, kNone}, {13, 2}, {17, 0}, {21, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(NewCharacterUI::EntryForLevel(c.level), c.entry);
        StartLevel(c.level);
        EXPECT_EQ(popup->IsShown(), c.entry != kNone);
        if (c.entry == kNone) {
            EXPECT_GT(GameManager::Speed, 0.5f) << "no popup, the countdown runs";
            continue;
        }
        EXPECT_EQ(popup->index, c.entry);
        EXPECT_LT(GameManager::Speed, 0.01f) << "the match is held behind the popup";
        // Closing is also what frees the match, so that the next case doesn't begin with the speed
        // held near zero.
        Click("Card/closeBtn");
        EXPECT_FALSE(popup->IsShown());
        EXPECT_GT(GameManager::Speed, 0.5f) << "closing resumes the match";
    }
}

TEST_F(NewCharacterTest, ItRunsOncePerLevelNumberAndSkipsWhatIsOwnedOrOfTheOtherPaidSide) {
    struct Case {
        const char* what;
        int level;
        int paidSide;
        bool ownAll;
        bool shown;
    };
    // Level 5 offers a killer, level 9 a survivor.
    const Case cases[] = {
        {"first time", 5, PlayScreenFlags::kNoSideChoice, false, true},
        {"the same level again", 5, PlayScreenFlags::kNoSideChoice, false, false},
        {"a survivor while the killer side is paid", 9, PlayScreenFlags::kKillerSideChoice, false, false},
        {"a killer while the survivor side is paid", 13, PlayScreenFlags::kSurvivorSideChoice, false, false},
        {"a killer while the killer side is paid", 17, PlayScreenFlags::kKillerSideChoice, false, true},
        {"everything owned", 21, PlayScreenFlags::kNoSideChoice, true, false},
        {"everything owned", 25, PlayScreenFlags::kNoSideChoice, true, false},
        {"everything owned", 29, PlayScreenFlags::kNoSideChoice, true, false},
    };
    // The rows build on each other and must stay in this order: the second one is refused only
    // because the first has already run level 5. Levels 21, 25 and 29 fall on entries 1, 2 and 0,
    // so the owned rows try each of the three characters once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two killers and one survivor, which together are the three characters on offer.
        if (c.ownAll) {
            Own(true, 1);
            Own(false, 2);
            Own(true, 2);
        }
        // Set before the level starts, because the popup makes its decision while StartLevel() is
        // running.
        PlayScreenFlags::IsAdsSelect = c.paidSide;
        StartLevel(c.level);
        EXPECT_EQ(popup->IsShown(), c.shown);
        if (popup->IsShown()) Click("Card/closeBtn");
    }
}

TEST_F(NewCharacterTest, AWatchedVideoLendsTheKillerForThisLevelOnly) {
    StartLevel(5);
    ASSERT_TRUE(popup->IsShown());
    Click("Card/TryItBtn");
    EXPECT_EQ(LogCount("rewarded video trycharacter_chainsaw: granted"), 1);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_GT(GameManager::Speed, 0.5f);
    EXPECT_EQ(game.Events(MatchEventKind::Trial), 1);
    ASSERT_TRUE(RunToReveal());
    EXPECT_EQ(ZombieShowTimer::ZombiePlayer, GameManager::Player()) << "the trial makes the player the killer";
    EXPECT_EQ(PlayerModel(), "Chainsaw");
    // Zero-filled, so if no Trial event is found, line + 11 still points at an empty string and
    // the comparison below fails in an orderly way.
    char line[128] = "";
    for (const MatchEvent& e : game.timeline().events())
        if (e.kind == MatchEventKind::Trial) MatchTimeline::Format(e, line, sizeof(line));
    // The first 11 characters of a formatted line come before the event's own text and are
    // skipped; the whole line is printed if the check fails.
    EXPECT_STREQ(line + 11, "trial: Player (player) plays Chainsaw") << line;

    // The next level starts without the trial.
    StartLevel(6);
    // The fallback is 0, so reading -1 proves that "no trial" was really stored and not just that
    // the key is absent.
    EXPECT_EQ(engine::Preferences().GetInt(PrefKeys::TryGetCharacter.name, 0), -1);
}

TEST_F(NewCharacterTest, AWatchedVideoLendsTheSurvivorAndKeepsThePlayerASurvivor) {
    StartLevel(9);
    ASSERT_TRUE(popup->IsShown());
    Click("Card/TryItBtn");
    EXPECT_EQ(LogCount("rewarded video trycharacter_swat: granted"), 1);
    // The model changes as soon as the video is granted. It is checked again after the reveal,
    // because choosing the killer must neither pick the player nor replace the lent model.
    EXPECT_EQ(PlayerModel(), "Swat");
    ASSERT_TRUE(RunToReveal());
    EXPECT_NE(ZombieShowTimer::ZombiePlayer, GameManager::Player());
    EXPECT_EQ(PlayerModel(), "Swat");
}

TEST_F(NewCharacterTest, WithoutAVideoTheTryButtonIsOffAndNothingIsLent) {
    AdRequests::SetReady(false);
    StartLevel(5);
    ASSERT_TRUE(popup->IsShown());
    // One frame lets the button take up its disabled state.
    game.RunFrames(1);
    EXPECT_FALSE(popup->button_TryItBtn->interactable);
    // The handler is called directly, since a disabled button is not the only thing that should
    // stop the loan: the refused video must lend nothing, record no trial and keep the match held.
    popup->OnTryItBtnClicked();
    EXPECT_TRUE(popup->IsShown()) << "a refused video leaves the popup open";
    EXPECT_EQ(game.Events(MatchEventKind::Trial), 0);
    EXPECT_EQ(engine::Preferences().GetInt(PrefKeys::TryGetCharacter.name, 0), -1);
    EXPECT_LT(GameManager::Speed, 0.01f);
}

}  // namespace

namespace {
// An unnamed namespace opened again in the same source is the same namespace, so the fixture above
// can still be used here.
TEST_F(NewCharacterTest, TheOfferedCharacterTurnsOnTheModelStageWhileThePopupIsUp) {
    StartLevel(5);
    ASSERT_TRUE(popup->IsShown());
    Model_Upgrade* stage = Model_Upgrade::Instance();
    // Killer 1 is the character level 5 offers. The model and the stage camera are held in
    // variables so that the same objects can be checked again after the close.
    ModelParameter* model = stage->DisplayModel(true, 1);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->gameObject().activeInHierarchy());
    ASSERT_NE(stage->stageCamera(), nullptr);
    EXPECT_TRUE(stage->stageCamera()->isActiveAndEnabled());
    // The level is drawn by the follow rig's camera, after the start scene's: the stage must
    // be stacked on the rig's camera, or the level covers the model.
    CameraFllow* rig = game.world.FindObjectOfType<CameraFllow>();
    ASSERT_NE(rig, nullptr);
    engine::Camera* levelEye = rig->gameObject().GetComponentInChildren<engine::Camera>();
    ASSERT_NE(levelEye, nullptr);
    EXPECT_TRUE(levelEye->HasOverlay(*stage->stageCamera()));
    Click("Card/closeBtn");
    // Closing has to undo all three parts: the model, the stage camera and its place on the
    // level's camera. An overlay left behind would go on being tied to a camera that is switched
    // off.
    EXPECT_FALSE(model->gameObject().activeInHierarchy());
    EXPECT_FALSE(stage->stageCamera()->isActiveAndEnabled());
    EXPECT_FALSE(levelEye->HasOverlay(*stage->stageCamera()));
}
}  // namespace
