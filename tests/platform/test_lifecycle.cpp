// The order in which the engine calls handlers, activation through the hierarchy, and
// deferred destruction with handles that read as empty afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "Recorder.h"

using engine::GameObject;
using engine::Handle;
using engine::World;

namespace {
// Shorter than the 0.02 s physics step, so a single frame may pass without a FixedUpdate.
constexpr float kFrame = 1.0f / 60.0f;
}  // namespace

TEST(Lifecycle, FirstFramesRunInDocumentedOrder) {
    Journal j;  // before the world: its objects still write here when it ends
    World world;
    AddRecorder(world.CreateObject("A"), j, "a");
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    j.lines.clear();
    world.Step(0.02f);  // exactly one physics step
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, PhysicsStepsFollowScaledTime) {
    Journal j;  // before the world: its objects still write here when it ends
    World world;
    AddRecorder(world.CreateObject("A"), j, "a");
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    EXPECT_EQ(j.Count("a.FixedUpdate"), 50);  // one second at 0.02 s
    world.SetTimeScale(0);
    j.lines.clear();
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    EXPECT_EQ(j.Count("a.FixedUpdate"), 0);
    EXPECT_EQ(j.Count("a.Update"), 10);  // frames go on while scaled time stands still
}

TEST(Lifecycle, ObjectSpawnedDuringFrameFirstUpdatesInTheNext) {
    Journal j;  // before the world: its objects still write here when it ends
    World world;
    struct Spawner : engine::Component {
        Journal* journal = nullptr;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            AddRecorder(world().CreateObject("child"), *journal, "c");
        }
    };
    auto* s = world.CreateObject("S")->AddComponent<Spawner>();
    s->journal = &j;
    world.Step(kFrame);
    EXPECT_FALSE(j.Has("c.Update"));
    EXPECT_TRUE(j.Has("c.Awake"));
    world.Step(kFrame);
    EXPECT_TRUE(j.Has("c.Start"));
    EXPECT_EQ(j.Count("c.Update"), 1);
}

TEST(Activation, InactiveParentDeactivatesChildren) {
    Journal j;  // before the world: its objects still write here when it ends
    World world;
    GameObject* parent = world.CreateObject("P");
    GameObject* child = world.CreateObject("C", &parent->transform());
    AddRecorder(child, j, "c");
    world.Step(kFrame);
    j.lines.clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(j.lines, (std::vector<std::string>{"c.OnDisable"}));
    world.Step(kFrame);
    EXPECT_FALSE(j.Has("c.Update"));

    parent->SetActive(true);
    EXPECT_TRUE(j.Has("c.OnEnable"));
    EXPECT_EQ(j.Count("c.Awake"), 0);  // created only once
}

TEST(Activation, ComponentOnInactiveObjectAwakesOnFirstActivation) {
    Journal j;  // before the world: its objects still write here when it ends
    World world;
    GameObject* g = world.CreateObject("G");
    g->SetActive(false);
    auto* r = g->AddComponent<Recorder>();
    r->journal = &j;
    r->label = "r";
    world.Step(kFrame);
    EXPECT_TRUE(j.lines.empty());
    g->SetActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

// The start queue is only walked after an activation: a component that went inactive
// before its start must still start whenever it comes back, however many quiet frames
// passed, and also when another component's Update brings it back mid-frame.
TEST(Activation, AComponentThatWentInactiveBeforeItsStartStartsWhenItComesBack) {
    Journal j;  // before the world: its objects still write here when it ends
    World world;
    GameObject* early = world.CreateObject("Early");
    AddRecorder(early, j, "early");
    early->SetActive(false);  // queued, but inactive before the first frame
    GameObject* late = world.CreateObject("Late");
    AddRecorder(late, j, "late");
    late->SetActive(false);
    struct Waker : engine::Component {
        GameObject* target = nullptr;
        int framesLeft = 0;
        void Update() override {
            if (framesLeft-- == 0) target->SetActive(true);
        }
    };
    auto* waker = world.CreateObject("Waker")->AddComponent<Waker>();
    waker->target = late;
    waker->framesLeft = 8;
    for (int i = 0; i < 5; ++i) world.Step(kFrame);
    EXPECT_FALSE(j.Has("early.Start"));

    early->SetActive(true);
    world.Step(kFrame);
    EXPECT_EQ(j.Count("early.Start"), 1);
    EXPECT_EQ(j.Count("early.Update"), 1);

    for (int i = 0; i < 3; ++i) world.Step(kFrame);  // the waker wakes "late" in the last of them
    EXPECT_FALSE(j.Has("late.Start"));
    world.Step(kFrame);
    EXPECT_EQ(j.Count("late.Start"), 1);
    EXPECT_EQ(j.Count("late.Update"), 1);
    EXPECT_EQ(j.Count("early.Start"), 1);
}

TEST(Activation, ReparentingUnderInactiveParentDeactivates) {
    Journal j;  // before the world: its objects still write here when it ends
    World world;
    GameObject* hidden = world.CreateObject("Hidden");
    hidden->SetActive(false);
    GameObject* g = world.CreateObject("G");
    AddRecorder(g, j, "g");
    g->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(g->activeInHierarchy());
    EXPECT_TRUE(j.Has("g.OnDisable"));
}

TEST(Destruction, IsDeferredToEndOfFrameAndEmptiesHandles) {
    Journal j;  // before the world: its objects still write here when it ends
    World world;
    GameObject* parent = world.CreateObject("P");
    GameObject* child = world.CreateObject("C", &parent->transform());
    Recorder* r = AddRecorder(child, j, "c");
    Handle<GameObject> hp(parent), hc(child);
    Handle<Recorder> hr(r);

    struct Killer : engine::Component {
        GameObject* victim = nullptr;
        bool sawVictimAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            world().Destroy(victim);
            sawVictimAfterDestroy = world().Find("P") == nullptr && victim->name == "P";
            victim = nullptr;
        }
    };
    auto* k = world.CreateObject("K")->AddComponent<Killer>();
    k->victim = parent;
    world.Step(kFrame);
    EXPECT_TRUE(hp.IsEmpty());
    EXPECT_TRUE(hc.IsEmpty());  // children go with their parent
    EXPECT_TRUE(hr.IsEmpty());
    EXPECT_TRUE(k->sawVictimAfterDestroy);  // still readable during the frame
    EXPECT_TRUE(j.Has("c.OnDisable"));
    EXPECT_TRUE(j.Has("c.OnDestroy"));
    EXPECT_EQ(world.objects().size(), 1u);
}

TEST(Destruction, ComponentAloneLeavesItsObject) {
    Journal j;  // before the world: its objects still write here when it ends
    World world;
    GameObject* g = world.CreateObject("G");
    Recorder* r = AddRecorder(g, j, "r");
    Handle<Recorder> h(r);
    world.Destroy(r);
    EXPECT_FALSE(h.IsEmpty());
    world.Step(kFrame);
    EXPECT_TRUE(h.IsEmpty());
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(j.Count("r.Update"), 1);  // it ran in the frame of the Destroy call
}

TEST(Destruction, SlotReuseDoesNotRevivePreviousHandles) {
    World world;
    Handle<GameObject> old(world.CreateObject("old"));
    world.Destroy(old.Get());
    world.Step(kFrame);
    GameObject* fresh = world.CreateObject("fresh");
    EXPECT_TRUE(old.IsEmpty());
    // Must hold even if the new object takes the place of the old one: a handle belongs to the
    // object it was made from, not to the place.
    EXPECT_NE(old.Get(), fresh);
}

TEST(Destruction, DelayedDestroyWaitsScaledTime) {
    World world;
    Handle<GameObject> h(world.CreateObject("G"));
    world.Destroy(h.Get(), 0.5f);
    // 20 frames are about 0.33 s, short of the 0.5 s delay; 20 more make about 0.67 s, past it.
    for (int i = 0; i < 20; ++i) world.Step(kFrame);
    EXPECT_FALSE(h.IsEmpty());
    for (int i = 0; i < 20; ++i) world.Step(kFrame);
    EXPECT_TRUE(h.IsEmpty());
}

TEST(Lookup, FindsByNameTagTypeAndPath) {
    World world;
    GameObject* root = world.CreateObject("Canvas");
    GameObject* datas = world.CreateObject("Datas", &root->transform());
    GameObject* bg = world.CreateObject("BG", &datas->transform());
    bg->tag = "Exit";
    bg->AddComponent<Recorder>();
    // The path starts below the transform it is called on, so "Canvas" is not part of it. A path
    // that leads nowhere gives null.
    EXPECT_EQ(&root->transform().Find("Datas/BG")->gameObject(), bg);
    EXPECT_EQ(root->transform().Find("Datas/Nope"), nullptr);
    EXPECT_EQ(world.Find("BG"), bg);
    EXPECT_EQ(world.FindWithTag("Exit"), bg);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), bg->GetComponent<Recorder>());
    EXPECT_EQ(bg->GetComponentInParent<Recorder>(), bg->GetComponent<Recorder>());
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), bg->GetComponent<Recorder>());
    // BG's own flag stays on, but its inactive parent hides it from the world's search and from
    // the child search, unless that is passed true to include inactive objects.
    datas->SetActive(false);
    EXPECT_EQ(world.Find("BG"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
}

// The local point (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by 10, which
// gives x = 12. Detaching must rewrite the local values so that this world position stays.
TEST(TransformHierarchy, DetachKeepsWorldPosition) {
    World world;
    GameObject* parent = world.CreateObject("P");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = world.CreateObject("C", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    engine::Vector3 before = child->transform().position();
    EXPECT_NEAR(before.x, 12, 1e-4);  // forward of a parent turned 90° is +x, scaled by 2
    child->transform().DetachFromParent();
    engine::Vector3 after = child->transform().position();
    EXPECT_NEAR(after.x, before.x, 1e-4);
    EXPECT_NEAR(after.z, before.z, 1e-4);
    // The child takes over the parent's factor of 2 in its own scale, and so keeps its size in the
    // world.
    EXPECT_NEAR(child->transform().localScale().x, 2, 1e-4);
}

// Ending a world runs the last handlers: every object is deactivated (a parent before its
// children, persistent objects too) before any is destroyed, and nothing queued outlives it.
TEST(Teardown, EndingAWorldDeactivatesEverythingThenDestroysIt) {
    Journal j;
    int delayedRan = 0;
    bool routineResumed = false;
    {
        World world;
        GameObject* parent = world.CreateObject("P");
        AddRecorder(parent, j, "p");
        AddRecorder(world.CreateObject("C", &parent->transform()), j, "c");
        GameObject* kept = world.CreateObject("Kept");
        AddRecorder(kept, j, "k");
        world.MarkPersistent(kept);
        struct Waiter : engine::Component {
            bool* resumed = nullptr;
            engine::Routine Wait() {
                co_await engine::WaitSeconds(10);
                *resumed = true;
            }
        };
        auto* waiter = world.CreateObject("W")->AddComponent<Waiter>();
        waiter->resumed = &routineResumed;
        waiter->StartRoutine(waiter->Wait());
        world.Invoke(10, [&] { ++delayedRan; });
        world.Step(kFrame);
        j.lines.clear();
    }
    EXPECT_EQ(j.lines, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "k.OnDisable", "p.OnDestroy",
                                                 "c.OnDestroy", "k.OnDestroy"}));
    EXPECT_EQ(delayedRan, 0);
    EXPECT_FALSE(routineResumed);
}

// A handler that makes an object while the world ends gets that object ended too.
TEST(Teardown, ObjectsMadeByTheLastHandlersAreEndedToo) {
    Journal j;
    {
        World world;
        struct MakesOneOnDisable : engine::Component {
            Journal* journal = nullptr;
            void OnDisable() override { AddRecorder(world().CreateObject("late"), *journal, "late"); }
        };
        world.CreateObject("M")->AddComponent<MakesOneOnDisable>()->journal = &j;
        world.Step(kFrame);
    }
    EXPECT_TRUE(j.Has("late.OnDisable"));
    EXPECT_TRUE(j.Has("late.OnDestroy"));
}

namespace {
struct Marker : engine::Component {};
}  // namespace

// A search by type that found nothing may be skipped while the findable version stands
// still: whatever could make such a search find something must move it on.
TEST(FindableVersion, MovesWheneverASearchByTypeCouldFindMore) {
    World world;
    GameObject* holder = world.CreateObject("Holder");
    GameObject* hidden = world.CreateObject("Hidden", &holder->transform());
    holder->SetActive(false);
    GameObject* other = world.CreateObject("Other");
    hidden->AddComponent<Marker>();
    ASSERT_EQ(world.FindObjectOfType<Marker>(), nullptr);
    std::uint64_t seen = world.findableVersion();
    world.Step(kFrame);
    EXPECT_EQ(world.findableVersion(), seen) << "a frame with no change keeps it";

    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"an object is made", [&] { world.CreateObject("New"); }},
        {"a component is added", [&] { other->AddComponent<Marker>()->SetEnabled(false); }},
        {"a parent is activated", [&] { holder->SetActive(true); }},
        {"an object moves under another", [&] { hidden->transform().SetParent(&other->transform()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_NE(world.findableVersion(), seen);
        seen = world.findableVersion();
    }
    EXPECT_NE(world.FindObjectOfType<Marker>(), nullptr);
}
