// Singleton lookup: found in the scene, created on demand, re-found after a scene change.
#include <gtest/gtest.h>

#include "foundation/singleton/Singleton.h"

using engine::World;

namespace {
class AudioManager : public Singleton<AudioManager> {
public:
    static inline AudioManager* seenInAwake = nullptr;
    void Awake() override { seenInAwake = Instance(); }
};
class GameManager : public Singleton<GameManager> {};
}  // namespace

TEST(Singleton, CreatesPersistentHolderOnDemand) {
    World world;
    AudioManager* first = AudioManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name.rfind("(singleton) ", 0), 0u);
    EXPECT_NE(first->gameObject().name.find("AudioManager"), std::string::npos);
    EXPECT_EQ(first->gameObject().sceneIndex(), -1);
    EXPECT_EQ(AudioManager::Instance(), first);
    // A lookup from inside Awake finds the component being created.
    EXPECT_EQ(AudioManager::seenInAwake, first);
}

TEST(Singleton, FindsSceneInstanceAndLooksAgainAfterItIsGone) {
    World world;
    auto* inScene = world.CreateObject("GameManager")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), inScene);
    world.Destroy(&inScene->gameObject());
    world.Step(1 / 60.f);
    EXPECT_TRUE(GameManager::IsDestroy());
    auto* next = world.CreateObject("GameManager2")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), next);
}
