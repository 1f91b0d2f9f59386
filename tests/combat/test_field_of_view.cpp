// The killer's vision cone: who it sees (range, angle, walls, the all-round ring, the
// invisible player, the fixed buffer of 20), what it tells them, the drawn fan and its
// grow-in.
#include <cmath>
#include <vector>

#include "CombatWorld.h"
#include "combat/vision/FieldOfView.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Records the broadcast side of a search, apart from the calls the probes count themselves. The
// listeners are bound to this object's address, so it must stay where it is once Listen() has run.
struct SightLog {
    std::vector<IHideable*> seen;
    std::vector<IHideable*> lost;
    void Seen(IHideable* h) { seen.push_back(h); }
    void Lost(IHideable* h) { lost.push_back(h); }
    void Listen() {
        EventCenter::AddListener<IHideable*>(GameEvents::HumanBeDiscovered, this, &SightLog::Seen);
        EventCenter::AddListener<IHideable*>(GameEvents::ZombieLossVision, this, &SightLog::Lost);
    }
};

// Tests adjust the inactive cone, then activate it, which already runs one search. The radius
// shrinks for its grow-in once the world steps, so a search or drawing straight after Activate()
// still works with the full 5 units.
class VisionTest : public CombatWorld {
protected:
    // A killer at the origin facing +z, its cone 0.05 up and 0.1 back as the reveal puts it:
    // 90 degrees, radius 5, an all-round ring of 1.2 when asked for.
    void SetUp() override {
        killer = world.CreateObject("Killer")->AddComponent<HumanBase>();
        Reveal(killer);
        engine::GameObject* cone = world.CreateObject("VisualField", &killer->transform());
        cone->transform().SetLocalPosition({0, 0.05f, -0.1f});
        // Inactive while it is put together, so FieldOfView wakes at Activate() with its fields
        // set and the renderer in place.
        cone->SetActive(false);
        cone->AddComponent<engine::MeshRenderer>();
        fov = cone->AddComponent<FieldOfView>();
        fov->viewRadius = 5;
        fov->viewAngle = 90;
        fov->viewRadiusPeripheralVision = 1.2f;
        fov->edgeResolveIterations = 4;
        fov->edgeDstThreshold = 0.5f;
        // This is the layer "Wall". The tag "Wall" in the cases below is a separate thing and
        // affects the drawing alone.
        fov->obstacleMask = engine::MaskOf({"Wall"});
        fov->targetMask = engine::MaskOf({"Default"});
        log.Listen();
    }

    void Activate() { fov->gameObject().SetActive(true); }

    // One search with the colliders where they stand now.
    void Search() {
        // Without this the query would find colliders where they stood at the last sync.
        physics.SyncTransforms();
        fov->FindVisibleTargets();
    }

    // Measured in the floor plane from the cone, which sits 0.1 behind the killer; height is left
    // out.
    float DistanceFromCone(engine::Vector3 p) const {
        const engine::Vector3 o = fov->transform().position();
        return std::hypot(p.x - o.x, p.z - o.z);
    }

    HumanBase* killer = nullptr;
    FieldOfView* fov = nullptr;
    SightLog log;
};

// Lost is told to a character within the radius that cannot be seen. Nothing is for one beyond the
// radius, which is not judged at all.
enum class Told { Seen, Lost, Nothing };

struct SightCase {
    const char* name;
    engine::Vector3 target;
    bool wall;             // a wall across the line of sight, 1.5 ahead
    const char* wallTag;   // "Wall" marks one the drawing passes over
    bool peripheral;
    Told expected;
};

class SightTest : public VisionTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SightTest, JudgesRangeAngleAndWalls) {
    const SightCase& c = GetParam();
    fov->hasPeripheralVision = c.peripheral;
    if (c.wall) AddWall({0, 1, 1.5f}, {3, 2, 0.2f}, c.wallTag);
    ProbeHideable* target = AddProbe("Survivor", c.target);
    Activate();
    // Activate() has searched once already, so the counts and the log are cleared to leave the
    // results of the single search below.
    target->Reset();
    log.seen.clear();
    log.lost.clear();
    Search();
    EXPECT_EQ(target->entered, c.expected == Told::Seen ? 1 : 0);
    EXPECT_EQ(target->left, c.expected == Told::Lost ? 1 : 0);
    EXPECT_EQ(log.seen.size(), target->entered);
    EXPECT_EQ(log.lost.size(), target->left);
}

// Measured from the cone at z = -0.1, {3, 0, 0.5} is about 3.06 away but 79 degrees off the axis,
// past the half angle of 45. The point 1 behind the killer is 0.9 away, inside the ring of 1.2,
// and the one 3 behind is 2.9 away, outside it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SightTest,
    ::testing::Values(SightCase{"InFrontInRange", {0.5f, 0, 3}, false, "Untagged", false, Told::Seen},
                      SightCase{"BehindAWall", {0, 0, 3}, true, "Untagged", false, Told::Lost},
                      SightCase{"BehindAWallTheDrawingPassesOver", {0, 0, 3}, true, "Wall", false, Told::Lost},
                      SightCase{"OutsideTheAngle", {3, 0, 0.5f}, false, "Untagged", false, Told::Lost},
                      SightCase{"BeyondTheRadius", {0, 0, 5.5f}, false, "Untagged", false, Told::Nothing},
                      SightCase{"CloseBehindWithoutTheRing", {0, 0, -1}, false, "Untagged", false, Told::Lost},
                      SightCase{"CloseBehindWithTheRing", {0, 0, -1}, false, "Untagged", true, Told::Seen},
                      SightCase{"FarBehindWithTheRing", {0, 0, -3}, false, "Untagged", true, Told::Lost}),
    [](const ::testing::TestParamInfo<SightCase>& p) { return p.param.name; });

TEST_F(VisionTest, TellsNobodyBeforeTheKillerIsRevealed) {
    ZombieShowTimer::HasZombie = false;
    ProbeHideable* target = AddProbe("Survivor", {0, 0, 3});
    Activate();
    Search();
    EXPECT_EQ(target->calls(), 0);
}

TEST_F(VisionTest, TheInvisiblePlayerGetsNoCallAtAll) {
    PlayerControl* player = nullptr;
    ProbeHideable* probe = AddProbe<PlayerControl>("Player", {0, 0, 3}, &player);
    ASSERT_TRUE(player->IsMe());
    Activate();
    player->IsYinShen = true;
    // The activation search saw the player before the cloak was on, so that call is dropped. While
    // cloaked the player gets no loss call either.
    probe->Reset();
    log.seen.clear();
    Search();
    EXPECT_EQ(probe->calls(), 0);
    EXPECT_TRUE(log.seen.empty());

    player->IsYinShen = false;  // the cloak ran out: the next search sees it again
    Search();
    EXPECT_EQ(probe->entered, 1);
}

TEST_F(VisionTest, NeverTellsTheKillerAboutItself) {
    engine::GameObject& k = killer->gameObject();
    k.tag = "Player";
    // With the tag, a collider and a hideable of its own the killer qualifies as a target, and it
    // stands well inside the radius.
    k.AddComponent<engine::CapsuleCollider>();
    auto* self = k.AddComponent<ProbeHideable>();
    Activate();
    Search();
    EXPECT_EQ(self->calls(), 0);
}

// 25 survivors in front: the fixed buffer takes the first 20 the query returns and the rest
// are not judged at all.
TEST_F(VisionTest, JudgesAtMostTwentyCharactersAndNeverOverflows) {
    std::vector<ProbeHideable*> crowd;
    // x runs from -2.4 to 2.4 in steps of 0.2. The outermost are about 38 degrees off the axis and
    // 3.9 away, so all 25 could be seen and the buffer alone sets the limit.
    for (int i = 0; i < 25; ++i)
        crowd.push_back(AddProbe("Survivor" + std::to_string(i), {-2.4f + 0.2f * static_cast<float>(i % 25), 0, 3}));
    Activate();
    for (ProbeHideable* p : crowd) p->Reset();
    Search();
    int told = 0;
    for (ProbeHideable* p : crowd) told += p->calls();
    EXPECT_EQ(fov->targetsFound(), FieldOfView::kMaxTargetsInView);
    EXPECT_EQ(told, FieldOfView::kMaxTargetsInView);
    for (int i = 0; i < FieldOfView::kMaxTargetsInView; ++i) EXPECT_NE(fov->targetsInViewRadius()[i], nullptr);
}

TEST_F(VisionTest, SearchesInTheFrameOfActivationThenEveryDelay) {
    fov->delayBetweenFOVUpdates = 0.2f;
    ProbeHideable* target = AddProbe("Survivor", {0, 0, 0.5f});  // within the cone even while it grows
    // Activate() searches by itself, without the sync that Search() does, so the new probe has to
    // be synced here.
    physics.SyncTransforms();
    Activate();
    EXPECT_EQ(target->entered, 1);
    StepSeconds(1.0f);
    // One search at activation and about five in the second after it make six; one either way
    // allows for delays that end between frames.
    EXPECT_GE(target->entered, 5);
    EXPECT_LE(target->entered, 7);

    fov->gameObject().SetActive(false);  // deactivation stops the searches
    const int before = target->entered;
    StepSeconds(1.0f);
    EXPECT_EQ(target->entered, before);
    fov->gameObject().SetActive(true);  // and activation searches at once again
    EXPECT_EQ(target->entered, before + 1);
}

TEST_F(VisionTest, RadiiGrowInOverHalfASecondOfMatchTimeTowardsTheLatestTargets) {
    Activate();
    StepSeconds(0.25f);
    EXPECT_NEAR(fov->viewRadius, 2.5f, 0.15f);
    EXPECT_NEAR(fov->viewRadiusPeripheralVision, 0.6f, 0.05f);
    // New targets do not restart the growth: 0.25 s and 0.1 s are 0.7 of the half second, so the
    // radius is near 8 x 0.7 = 5.6. Past the end it rests exactly on the target.
    fov->SetTargetData(8, 2, 60);
    StepSeconds(0.1f);
    EXPECT_NEAR(fov->viewRadius, 8 * 0.7f, 0.2f);  // 0.35 s of 0.5 s
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(fov->viewRadius, 8);
    EXPECT_FLOAT_EQ(fov->viewRadiusPeripheralVision, 2);
    EXPECT_FLOAT_EQ(fov->viewAngle, 60);
}

TEST_F(VisionTest, AFrozenMatchHoldsTheGrowIn) {
    Activate();
    StepSeconds(0.1f);
    // Taken in mid-growth, at about a fifth of the way, so growth that ignored the match speed
    // would show.
    const float r = fov->viewRadius;
    GameManager::Speed = 0;
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(fov->viewRadius, r);
}

// ---- the drawn fan ----

class ConeDrawingTest : public VisionTest {
protected:
    void Draw() {
        physics.SyncTransforms();
        fov->DrawFieldOfView();
    }
};

TEST_F(ConeDrawingTest, AnOpenConeIsOneRayPerDegreeAtFullRadius) {
    Activate();
    Draw();
    // 90 degrees at one ray per degree, counting both borders, give 91 points. The tip makes 92
    // vertices, and each pair of neighbouring points spans one of the 90 triangles.
    ASSERT_EQ(fov->viewPoints.size(), 91u);
    for (const engine::Vector3& p : fov->viewPoints) EXPECT_NEAR(DistanceFromCone(p), 5, 1e-3f);
    EXPECT_EQ(fov->viewMesh->vertexCount(), 92);
    EXPECT_EQ(fov->viewMesh->triangleCount(), 90);
    EXPECT_EQ(fov->viewMesh->name, "View Mesh");
}

TEST_F(ConeDrawingTest, RaysStopAtAWallAndItsEdgesAreAdded) {
    AddWall({0, 1, 2}, {1, 2, 0.2f});
    Activate();
    Draw();
    EXPECT_GT(fov->viewPoints.size(), 91u);  // bisected edge points on both sides of the wall
    // The wall stands square across the axis and adds points alike on both sides, so the middle
    // entry is still the ray straight ahead. It meets the near face at z = 1.9, which is 2.0 from
    // the cone.
    const engine::Vector3 middle = fov->viewPoints[fov->viewPoints.size() / 2];
    EXPECT_NEAR(DistanceFromCone(middle), 1.9f + 0.1f, 0.05f);
}

// The tag affects the drawing and not the sight: a survivor behind such a wall is still lost, as
// the sight cases show.
TEST_F(ConeDrawingTest, TheDrawingPassesOverWallTaggedColliders) {
    AddWall({0, 1, 2}, {1, 2, 0.2f}, "Wall");
    Activate();
    Draw();
    ASSERT_EQ(fov->viewPoints.size(), 91u);
    for (const engine::Vector3& p : fov->viewPoints) EXPECT_NEAR(DistanceFromCone(p), 5, 1e-3f);
}

TEST_F(ConeDrawingTest, WithoutBisectionStepsTheOutlineIsTheRayEndsOnly) {
    fov->edgeResolveIterations = 0;
    AddWall({0, 1, 2}, {1, 2, 0.2f});
    Activate();
    Draw();
    EXPECT_EQ(fov->viewPoints.size(), 91u);
}

TEST_F(ConeDrawingTest, ThePeripheralArcIsDrawnOnlyBelowAFullCircle) {
    fov->hasPeripheralVision = true;
    fov->meshResolutionPeripheralVision = 10;
    fov->SetTargetData(5, 1.2f, 300);
    Activate();
    Draw();
    // The cone of 300 degrees gives 301 points and the ring's arc 10 steps, so 11 more. The arc
    // comes after the cone, which is why the last point lies at 1.2.
    EXPECT_EQ(fov->viewPoints.size(), 301u + 11u);
    EXPECT_NEAR(DistanceFromCone(fov->viewPoints.back()), 1.2f, 1e-3f);

    fov->SetTargetData(5, 1.2f, 360);
    Draw();
    EXPECT_EQ(fov->viewPoints.size(), 361u);
}

TEST_F(ConeDrawingTest, RebuildingEveryFrameReusesTheSameBuffers) {
    AddWall({1, 1, 2}, {1, 2, 0.2f});
    Activate();
    Draw();
    const engine::Vector3* points = fov->viewPoints.data();
    const engine::Vector3* verts = fov->viewMesh->vertices().data();
    const std::size_t capacity = fov->viewPoints.capacity();
    // 24 headings bring the wall into and out of the cone, so the number of edge points varies.
    // Equal addresses and capacity show that nothing was allocated again.
    for (int yaw = 0; yaw < 360; yaw += 15) {
        Face(killer, {std::sin(yaw * 0.01745f), 0, std::cos(yaw * 0.01745f)});
        Draw();
    }
    EXPECT_EQ(fov->viewPoints.data(), points);
    EXPECT_EQ(fov->viewPoints.capacity(), capacity);
    EXPECT_EQ(fov->viewMesh->vertices().data(), verts);
}

TEST_F(ConeDrawingTest, TheRendererShowsTheConeOnlyWhileItIsDrawn) {
    Activate();
    Step();
    auto* renderer = fov->gameObject().GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->sharedMesh(), fov->viewMesh);
    fov->visualizeFieldOfView = false;
    Step();
    EXPECT_EQ(renderer->sharedMesh(), nullptr);
}

TEST_F(ConeDrawingTest, WithoutARendererNothingIsDrawnButTheSearchGoesOn) {
    world.Destroy(fov->gameObject().GetComponent<engine::MeshRenderer>());
    // The step completes the removal while the cone is still inactive, so on waking FieldOfView
    // finds no renderer.
    Step();  // gone before the cone wakes
    ProbeHideable* target = AddProbe("Survivor", {0, 0, 0.5f});
    physics.SyncTransforms();
    Activate();
    StepSeconds(0.5f);
    EXPECT_EQ(fov->viewMeshFilter, nullptr);
    EXPECT_TRUE(fov->viewPoints.empty());
    EXPECT_GE(target->entered, 2);
}

TEST_F(ConeDrawingTest, DirFromAngleAddsTheOwnYawForALocalAngle) {
    // Facing +x is a yaw of 90 degrees: angle 0 stays +z when taken as global and turns to +x when
    // taken as local.
    Face(killer, {1, 0, 0});
    const engine::Vector3 global = fov->DirFromAngle(0, true);
    const engine::Vector3 local = fov->DirFromAngle(0, false);
    EXPECT_NEAR(global.z, 1, 1e-5f);
    EXPECT_NEAR(local.x, 1, 1e-5f);
}

}  // namespace
