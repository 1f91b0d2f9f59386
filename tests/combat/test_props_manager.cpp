// The props manager as the AI and the buttons reach it: uses with each kind's cooldown on real
// time, and the player's stock in the preference store.
#include "CombatWorld.h"
#include "combat/props/PropsManager.h"
#include "foundation/settings/KeyCatalogue.h"

namespace {

struct GainLog {
    std::vector<PropType> gained;
    void Gained(PropType p) { gained.push_back(p); }
};

class PropsManagerTest : public CombatWorld {
protected:
    void SetUp() override {
        user = AddCharacter("User");
        other = AddCharacter("Other", {2, 0, 0});
        props = PropsManager::Instance();
    }
    HumanBase* user = nullptr;
    HumanBase* other = nullptr;
    PropsManager* props = nullptr;
};

TEST_F(PropsManagerTest, AFreshCharacterMayUseEveryKindAtOnce) {
    for (int k = 0; k < kPropTypeCount; ++k) {
        const auto kind = static_cast<PropType>(k);
        EXPECT_TRUE(props->PropReadyJudge(user, kind));
        EXPECT_TRUE(props->UseProp(user, kind));
        EXPECT_TRUE(props->PropExist(user, kind));
    }
}

TEST_F(PropsManagerTest, ASecondUseWithinTheCooldownIsRefused) {
    ASSERT_TRUE(props->UseProp(user, PropType::Radar));
    EXPECT_FALSE(props->UseProp(user, PropType::Radar));
    EXPECT_TRUE(props->UseProp(other, PropType::Radar));  // cooldowns are per character
    EXPECT_EQ(props->UseCount(user, PropType::Radar), 1);
    StepSeconds(4.0f);
    EXPECT_NEAR(props->GetCdRatio(user, PropType::Radar), 0.5f, 0.02f);
    GameManager::Speed = 0;  // real time: a frozen match does not hold the cooldown
    StepSeconds(4.1f);
    EXPECT_FLOAT_EQ(props->GetCdRatio(user, PropType::Radar), 0);
    EXPECT_TRUE(props->UseProp(user, PropType::Radar));
    EXPECT_EQ(props->UseCount(user, PropType::Radar), 2);
}

TEST_F(PropsManagerTest, GainingAddsToTheStoredStockAndTellsTheBus) {
    GainLog log;
    EventCenter::AddListener<PropType>(GameEvents::PropNumAdd, &log, &GainLog::Gained);
    props->GetProp(PropType::Shield, 2);
    props->GetProp(PropType::Shield, 1);
    EXPECT_EQ(PropsManager::PropNum(PropType::Shield), 3);
    EXPECT_EQ(engine::Preferences().GetInt("ShieldNum", 0), 3);
    EXPECT_EQ(log.gained.size(), 2u);
    props->UseProp(user, PropType::Shield);  // a use spends no stock
    EXPECT_EQ(PropsManager::PropNum(PropType::Shield), 3);
}

}  // namespace
