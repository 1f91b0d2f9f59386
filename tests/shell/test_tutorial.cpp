// The teaching aids: the three level guides that pause the game on an overlay until a tap,
// the arrow over the switch to press, and the menu guide's walk through the buttons.
#include "foundation/events/GameEvents.h"
#include "match/level_objects/ButtonProp.h"
#include "platform/render/Material.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "app/HeadlessMatch.h"
#include "app/Registration.h"
#include "match/controller/MatchTimeline.h"
#include "support/MatchTestWorld.h"
#include "ui/tutorial/GuideArrow.h"
#include "ui/tutorial/Guide_Level1.h"
#include "ui/tutorial/Guide_Level2.h"
#include "ui/tutorial/Guide_Level3.h"
#include "ui/tutorial/MainGuide.h"

namespace {

// Plays the tutorial guides frame by frame in a small walkable world and checks when each overlay
// appears, what stops while it is up and what is left once it goes. AddGuide builds the guide and
// keeps a handle to it, which Overlay and GuideGone read later. Press and Tap feed in events and
// pointer input, and the inherited Step and StepSeconds let the guides react at 60 frames a
// second. The menu tests reuse this fixture with a row of buttons, while the last test plays a
// whole headless match and reads its timeline instead.
class TutorialTest : public WalkableTestWorld {
protected:
    // The floor reaches from -10 to 10 on both axes, which covers every position these tests use.
    // The null factory means the characters come without attack judges.
    TutorialTest() : WalkableTestWorld(3, nullptr, 10) {}
    // The world member is still alive here, so a test that an ASSERT ends during the pause still
    // puts the time scale back to 1.
    ~TutorialTest() override { world.SetTimeScale(1); }

    // A guide object with its overlay child, as the level scenes carry it.
    template <class T>
    T* AddGuide() {
        engine::GameObject* g = world.CreateObject(std::string("Guide"));
        // The overlay child exists before the component is added, so the guide can find it from
        // its first moment. Overlay looks it up by this same name.
        world.CreateObject("Guide_Canvas", &g->transform());
        T* guide = g->AddComponent<T>();
        guide_ = g;
        return guide;
    }
    // The overlay while it is shown; nullptr while hidden.
    engine::GameObject* Overlay() const {
        // Needs a living guide: after GuideGone turns true there is no object to search, so tests
        // stop calling this once the closing tap has been handled.
        engine::GameObject& overlay = guide_->transform().Find("Guide_Canvas")->gameObject();
        return overlay.activeSelf() ? &overlay : nullptr;
    }
    bool GuideGone() const { return guide_.IsEmpty(); }

    // Press and release both land before a single Step, so the tap costs one frame, which counts
    // towards any delay being timed. The point is the centre of the 1280 x 720 screen.
    void Tap() {
        engine::Input::PointerDown({640, 360});
        engine::Input::PointerUp({640, 360});
        Step();
    }
    ButtonProp* AddSwitch(const char* name) { return world.CreateObject(name)->AddComponent<ButtonProp>(); }
    // Sends the switch event directly, with no character standing on anything. By default the
    // presser is null, so listeners get only the switch.
    void Press(ButtonProp* button, HumanBase* by = nullptr) {
        EventCenter::Broadcast<HumanBase*, ButtonProp*>(GameEvents::ButtonDown, by, button);
    }

    engine::Handle<engine::GameObject> guide_;
};

}  // namespace

TEST_F(TutorialTest, LevelOneTheOverlayComesHalfASecondAfterTheFirstPressAndATapEndsIt) {
    AddGuide<Guide_Level1>();
    Step();
    EXPECT_EQ(Overlay(), nullptr);
    Tap();  // before any press: nothing
    ButtonProp* button = AddSwitch("Switch");
    Press(button);
    StepSeconds(0.25f);
    Tap();  // during the delay: nothing
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(world.time().timeScale, 1);
    // The first press is now 16 frames old: 15 stepped and one for the tap. The next 18 frames
    // bring it to 34, past the 30 of half a second, while this second press would be only 18
    // frames old. The overlay must therefore come from the first.
    Press(button);  // a second press does not schedule again
    StepSeconds(0.3f);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(world.time().timeScale, 0);

    // Everything on engine time waits while the overlay is up.
    bool called = false;
    world.Invoke(0.1f, [&] { called = true; });
    StepSeconds(1);
    EXPECT_FALSE(called);
    EXPECT_FALSE(GuideGone());

    Tap();
    Step();
    EXPECT_TRUE(GuideGone());
    EXPECT_EQ(world.time().timeScale, 1);
    // The 0.1 s call made no progress during the paused second, so it still needs running time; 12
    // frames at normal speed cover its 6.
    StepSeconds(0.2f);
    EXPECT_TRUE(called);
}

TEST_F(TutorialTest, LevelTwoTheOverlayComesOnceWhateverThePlayerCrosses) {
    PlayerControl* player = AddPlayer({0, 0, 0});
    Guide_Level2* guide = AddGuide<Guide_Level2>();
    // Set after the component is added but before the first Step, so the guide has its player on
    // its first frame.
    guide->player = player;
    Step();
    // Two seconds at 3.2 trigger nothing while 3.25 does, which places the line between them on
    // the z axis.
    player->transform().SetPosition({0, 0, 3.2f});
    StepSeconds(2);
    EXPECT_EQ(Overlay(), nullptr);
    player->transform().SetPosition({0, 0, 3.25f});
    Step();
    player->transform().SetPosition({0, 0, 1});  // back and forth across the line
    Step();
    player->transform().SetPosition({0, 0, 4});
    // With the two single steps above, 56 frames have passed since the crossing at 3.25, just
    // under a second. The 12 frames after the check make it 68, so the delay is about one second.
    StepSeconds(0.9f);
    EXPECT_EQ(Overlay(), nullptr);
    StepSeconds(0.2f);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(world.time().timeScale, 0);
    Tap();
    Step();
    EXPECT_TRUE(GuideGone());
    EXPECT_EQ(world.time().timeScale, 1);
}

TEST_F(TutorialTest, LevelThreeShowsTheSurvivorsWhileTheOverlayIsUp) {
    PlayerControl* killer = AddPlayer({0, 0, 0});
    HumanBase* survivor = AddAI("AI1", {2, 0, 0});
    AddGuide<Guide_Level3>();
    Step();
    // Only sets the killer statics and the player type, without a morph or an event, so the
    // KillerShow broadcast has to be sent separately below.
    Reveal(killer);
    // The alpha lambda reads the first material, so an empty list has to end the test here.
    ASSERT_FALSE(survivor->animControl->modelsGroup->mat().empty());
    const auto alpha = [&] { return survivor->animControl->modelsGroup->mat()[0]->GetColor("_BaseColor").a; };
    survivor->animControl->SetMaterial(0);
    EventCenter::Broadcast<HumanBase*>(GameEvents::KillerShow, killer);
    StepSeconds(0.4f);
    EXPECT_EQ(Overlay(), nullptr);
    StepSeconds(0.2f);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(alpha(), 1);
    Tap();
    Step();
    // The guide shows the survivor only for the length of the pause: alpha was 1 under the overlay
    // and must drop again with the tap.
    EXPECT_EQ(alpha(), 0);
    EXPECT_TRUE(GuideGone());
    EXPECT_EQ(world.time().timeScale, 1);
}

TEST_F(TutorialTest, AGuideLeavingWithItsSceneDoesNotLeaveTheGamePaused) {
    AddGuide<Guide_Level1>();
    Step();
    Press(AddSwitch("Switch"));
    StepSeconds(0.6f);
    ASSERT_EQ(world.time().timeScale, 0);
    // Removes the guide from outside while time stands still, so no tap ever comes to restore the
    // scale.
    world.Destroy(guide_.Get());
    Step();
    EXPECT_EQ(world.time().timeScale, 1);
    Press(AddSwitch("Another"));  // nobody listens any more
    Step();
}

TEST_F(TutorialTest, TheArrowBobsSpinsAndGoesWithItsOwnSwitchOnly) {
    ButtonProp* mine = AddSwitch("Mine");
    ButtonProp* other = AddSwitch("Other");
    engine::GameObject* arrowObject = world.CreateObject("GuideArrow");
    engine::GameObject* model = world.CreateObject("Model", &arrowObject->transform());
    // Inactive while the component is added, so the arrow already has its target when it is
    // activated.
    arrowObject->SetActive(false);
    GuideArrow* arrow = arrowObject->AddComponent<GuideArrow>();
    arrow->target = mine;
    arrowObject->SetActive(true);
    Step();
    const float yawBefore = model->transform().localEulerAngles().y;
    StepSeconds(0.5f);
    EXPECT_NEAR(model->transform().position().y, GuideArrow::kBobHeight, 0.05f);
    const float turned = model->transform().localEulerAngles().y - yawBefore;
    // 30 degrees in half a second is 60 a second, or one degree a frame, so the tolerance allows
    // two frames of drift.
    EXPECT_NEAR(turned, 30, 2);
    StepSeconds(0.5f);
    EXPECT_NEAR(model->transform().position().y, 0, 0.05f);

    // Handles taken while the objects live: a destroyed object's pointer must not be read.
    const engine::Handle<GuideArrow> arrowHandle(arrow);
    const engine::Handle<engine::GameObject> modelHandle(model);
    Press(other);
    Step();
    EXPECT_FALSE(arrowHandle.IsEmpty());
    Press(mine);
    Step();
    // Checking the child shows that the whole arrow object went, not just its component.
    EXPECT_TRUE(modelHandle.IsEmpty());
}

namespace {

// A menu with four buttons in a row under "Menu", and the guide over it.
class MenuGuideTest : public TutorialTest {
protected:
    MenuGuideTest() {
        engine::GameObject* menu = world.CreateObject("Menu");
        menuRoot = menu;
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* b = world.CreateObject("Button" + std::to_string(i), &menu->transform());
            buttons.push_back(b->AddComponent<engine::ui::Button>());
        }
        engine::GameObject* g = world.CreateObject("MainGuide");
        // Kept inactive until its children and targets are in place, so activation finds them
        // complete.
        g->SetActive(false);
        // The test never assigns the guide's bg, Root or HandRoot fields, so the guide has to fill
        // them from these children.
        for (const char* child : {"bg", "Root", "HandRoot"}) world.CreateObject(child, &g->transform());
        engine::GameObject* hand = world.CreateObject("hand", g->transform().Find("HandRoot"));
        world.CreateObject("circle", &hand->transform());
        guide = g->AddComponent<MainGuide>();
        // The order of Targets is the order of the walk: index 0 is the first button lifted.
        for (auto* b : buttons) guide->Targets.emplace_back(b);
        g->SetActive(true);
        Step();
    }

    // Fires the click stream directly, so neither the pointer nor what covers the button matters.
    void Click(int i) { buttons[i]->onClick.OnNext(); }
    engine::Transform* Parent(int i) const { return buttons[i]->transform().parent(); }

    engine::Handle<engine::GameObject> menuRoot;
    std::vector<engine::ui::Button*> buttons;
    MainGuide* guide = nullptr;
};

}  // namespace

TEST_F(MenuGuideTest, EachClickDoesItsJobAndMovesOnAndTheLastPutsEveryButtonBack) {
    int ownJobs = 0;
    std::vector<engine::Subscription> jobs;
    for (auto* b : buttons) jobs.push_back(b->onClick.Subscribe([&] { ++ownJobs; }));
    engine::Transform* lifted = guide->Root.Get() ? &guide->Root->transform() : nullptr;
    ASSERT_NE(lifted, nullptr);
    EXPECT_FALSE(guide->bg->activeSelf());

    guide->OnEnter();
    EXPECT_TRUE(guide->bg->activeSelf());
    EXPECT_EQ(guide->index.Value(), 0);
    EXPECT_EQ(Parent(0), lifted);
    // Click(0) runs the button's own job, returns button 0 to Menu and lifts button 1 under Root.
    // Click(3) has no successor and ends the walk.
    for (int i = 0; i < 4; ++i) {
        Click(i);
        Step();
        EXPECT_EQ(ownJobs, i + 1);
        EXPECT_EQ(Parent(i), &menuRoot->transform());  // back home once passed
        if (i + 1 < 4) {
            EXPECT_EQ(Parent(i + 1), lifted);
        }
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Parent(i), &menuRoot->transform());
        // The buttons were created in this order under Menu, so each must regain its place in the
        // row as well as its parent.
        EXPECT_EQ(buttons[i]->transform().GetSiblingIndex(), i);
    }
    EXPECT_FALSE(guide->bg->activeSelf());
    EXPECT_FALSE(guide->HandRoot->activeSelf());
    Click(0);  // the guide has let go of the buttons
    // The index rests at 4, one past the last target, and this extra click must not move it. The
    // button's own job still runs, making five.
    EXPECT_EQ(guide->index.Value(), 4);
    EXPECT_EQ(ownJobs, 5);
}

namespace {
class LevelOneHeadless : public ::testing::Test {
protected:
    LevelOneHeadless() { StartLikeAFreshProgram(); }
};
}  // namespace

// The guide's pause and its tap are lines of the match timeline, with or without autoplay.
TEST_F(LevelOneHeadless, TheTimelineRecordsTheOverlayAndTheTapThatEndsIt) {
    RegisterAllComponents();
    for (bool autoplay : {true, false}) {
        // Each pass gets its own world, so the second match cannot inherit a time scale or guide
        // from the first.
        engine::World world(1);
        HeadlessMatch match(world);
        std::string error;
        ASSERT_TRUE(match.Load(1, error)) << error;
        match.SetAutoplay(autoplay);
        const MatchOutcome outcome = match.Play();
        EXPECT_TRUE(outcome.over) << autoplay;
        ASSERT_NE(match.timeline(), nullptr);
        EXPECT_EQ(match.timeline()->Count(MatchEventKind::Guide), 1) << autoplay;
        EXPECT_EQ(match.timeline()->Count(MatchEventKind::GuideDone), 1) << autoplay;
        char line[160];
        for (const MatchEvent& e : match.timeline()->events())
            if (e.kind == MatchEventKind::Guide) {
                MatchTimeline::Format(e, line, sizeof line);
                EXPECT_NE(std::string(line).find("guide: Guide_Level1 pauses the game"), std::string::npos) << line;
            }
        EXPECT_EQ(world.time().timeScale, 1);
    }
}
