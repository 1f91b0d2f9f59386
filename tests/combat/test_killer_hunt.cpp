// An AI killer with its vision cone on: it sees a survivor in front, chases it and catches it
// in reach; a survivor walled in stays unseen and alive.
#include "CombatWorld.h"
#include "combat/vision/FieldOfView.h"
#include "match/ai/AIControl.h"

namespace {

class KillerHuntTest : public CombatWorld {
protected:
    // The killer at the origin facing +z, its cone on it as the reveal leaves it.
    void SetUp() override {
        killer = AddCharacter<AIControl>("Killer");
        killer->aiParameter.ZombieGiveUpChaseTime = {3, 3};
    }
    void Begin() {
        AddGameManager();
        Reveal(killer);
        killer->ChangeToZombie();  // a killer's agent settings (it is a killer already: no morph)
        engine::GameObject* cone = world.CreateObject("VisualField", &killer->transform());
        cone->transform().SetLocalPosition({0, 0.05f, -0.1f});
        cone->SetActive(false);
        fov = cone->AddComponent<FieldOfView>();
        fov->SetTargetData(5, 1.2f, 90);
        fov->obstacleMask = engine::MaskOf({"Wall"});
        fov->targetMask = engine::MaskOf({"Default"});
        Step();
        cone->SetActive(true);
    }
    // A closed room of walls around `c`, for sight and for walking alike.
    void WallIn(engine::Vector3 c) {
        // Wide enough inside for the survivor's agent to stand there.
        const engine::Vector3 boxes[4][2] = {{{c.x, 1, c.z - 1.5f}, {3.4f, 2, 0.2f}},
                                             {{c.x, 1, c.z + 1.5f}, {3.4f, 2, 0.2f}},
                                             {{c.x - 1.5f, 1, c.z}, {0.2f, 2, 3.4f}},
                                             {{c.x + 1.5f, 1, c.z}, {0.2f, 2, 3.4f}}};
        engine::NavBuildInput input;
        input.floors.push_back({{0, -0.5f, 0}, {15, 0.5f, 15}, {}});
        for (const auto& b : boxes) {
            AddWall(b[0], b[1]);
            input.obstacles.push_back({b[0], b[1] * 0.5f, {}});
        }
        navigation.BuildSurface(input);
    }

    AIControl* killer = nullptr;
    FieldOfView* fov = nullptr;
};

// Both characters are crowd agents: the crowd must let the killer come within its reach.
TEST_F(KillerHuntTest, SeesChasesAndCatchesASurvivorInFront) {
    HumanBase* survivor = AddCharacter("Survivor", {0.5f, 0, 3});
    Begin();
    StepSeconds(0.6f);  // the cone has grown and searched
    ASSERT_TRUE(survivor->BeDiscovered);
    EXPECT_EQ(std::string(killer->AIStateAnim->currentStateName()), "chase");
    for (int i = 0; i < 30 && !survivor->IsDead; ++i) StepSeconds(0.1f);
    EXPECT_TRUE(survivor->IsDead);
}

TEST_F(KillerHuntTest, NeverSeesNorCatchesASurvivorBehindWalls) {
    WallIn({0, 0, 3.5f});  // first, so the survivor's agent is placed inside the room
    HumanBase* survivor = AddCharacter("Survivor", {0, 0, 3.5f});
    Begin();
    for (int i = 0; i < 40; ++i) {
        StepSeconds(0.1f);
        ASSERT_FALSE(survivor->BeDiscovered);
    }
    EXPECT_FALSE(survivor->IsDead);
    EXPECT_TRUE(killer->targets.empty());
}

}  // namespace
