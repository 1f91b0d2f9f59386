// The offline notice: the game waits while the network is gone, checked once a second of
// real time.
#include "ServicesTestWorld.h"
#include "platform/core/Transform.h"
#include "services/NetWorkJudge.h"

namespace {

TEST_F(ServicesTestWorld, NetWorkJudgeFreezesTheGameWhileOffline) {
    auto reachability = std::make_unique<engine::FixedReachability>(true);
    engine::FixedReachability* network = reachability.get();
    engine::SetNetworkReachability(std::move(reachability));
    engine::GameObject* judgeObject = world.CreateObject("NetWorkJudge");
    engine::GameObject* notice = world.CreateObject("OfflineNotice", &judgeObject->transform());
    judgeObject->AddComponent<NetWorkJudge>();
    world.Step(kFrame);
    EXPECT_FALSE(notice->activeSelf());

    network->reachable = false;
    RunSeconds(0.5f);
    EXPECT_FALSE(notice->activeSelf()) << "checked once a second";
    RunSeconds(0.6f);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_TRUE(Logged("network: offline"));

    network->reachable = true;
    RunSeconds(1.1f);  // real time runs on while the game is frozen
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

}  // namespace
