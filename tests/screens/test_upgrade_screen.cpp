// The upgrade screen: browsing both rosters on the model stage, buying and choosing, and the
// stat rows' texts and buttons.
#include "ScreensFixture.h"

#include "foundation/settings/GameSetting.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/models/ModelParameter.h"
#include "progression/rosters/CharacterOwnership.h"
#include "progression/upgrades/Model_Upgrade.h"
#include "ui/upgrade/UpgradeUI.h"

namespace {

class UpgradeScreenTest : public ScreensTest {
protected:
    void SetUp() override {
        Load(5);
        screen = Panel<UpgradeUI>("UpgradeUI");
        ASSERT_NE(screen, nullptr);
        screen->OnEnter();
        game.RunFrames(2);
    }
    std::string TextAt(const char* path) const {
        engine::Transform* t = screen->transform().Find(path);
        auto* text = t ? t->gameObject().GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text : "<missing " + std::string(path) + ">";
    }
    bool Shown(const char* path) const {
        engine::Transform* t = screen->transform().Find(path);
        return t && t->gameObject().activeInHierarchy();
    }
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
    ModelParameter* shown = Model_Upgrade::Instance()->DisplayModel(false, 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->gameObject().activeInHierarchy());
}
