// The skin shop: trying skins on and leaving, buying with coins and gems, equipping, and the
// default look.
#include "ScreensFixture.h"

#include "combat/judges/CasqueControl.h"
#include "foundation/settings/GameSetting.h"
#include "platform/ui/Button.h"
#include "progression/models/ModelParameter.h"
#include "progression/models/SkinDataMgr.h"
#include "ui/skins/SkinShopItem.h"
#include "ui/skins/SkinShopUI.h"

namespace {

class SkinShopTest : public ScreensTest {
protected:
    void SetUp() override {
        engine::Records().DeleteAll();
        Load(8);
        shop = Panel<SkinShopUI>("SkinShopUI");
        ASSERT_NE(shop, nullptr);
        shop->OnEnter();
        game.RunFrames(2);
        ASSERT_NE(shop->currentModel(), nullptr);
    }
    void TearDown() override { engine::Records().DeleteAll(); }
    SkinShopItem* Item(const char* skinName) const {
        for (SkinShopItem* item : shop->items())
            if (item->gameObject().activeSelf() && item->skin() && item->skin()->SkinName == skinName) return item;
        return nullptr;
    }
    std::string HeadShown() const { return shop->currentModel()->GetSkinName(SkinType::HeadSkin); }
    SkinShopUI* shop = nullptr;
};

}  // namespace

TEST_F(SkinShopTest, ListsTheSkinsThatFitTheModel) {
    EXPECT_NE(Item("Cap"), nullptr);
    EXPECT_NE(Item("Helmet"), nullptr) << "a survivors' helmet fits the drifter";
    EXPECT_EQ(Item("HornsGold"), nullptr) << "killers' horns do not";
    EXPECT_NE(Item("BunnyEars"), nullptr) << "the lottery's head skins follow";
}

TEST_F(SkinShopTest, ATryOnIsUndoneOnLeavingTheShop) {
    ASSERT_NE(Item("Crown"), nullptr);
    Item("Crown")->OnIconToggleClick();
    EXPECT_EQ(HeadShown(), "Crown");
    ModelParameter* model = shop->currentModel();
    shop->OnExit();
    EXPECT_EQ(model->GetSkinName(SkinType::HeadSkin), "");
}

TEST_F(SkinShopTest, CoinsBuyEquipAndSaveASkinAndTooFewDoNothing) {
    SkinShopItem* cap = Item("Cap");
    ASSERT_NE(cap, nullptr);
    GameSetting::Money().SetValue(299);
    cap->OnCoinButtonClick();
    EXPECT_FALSE(cap->skin()->haveGot);
    EXPECT_EQ(GameSetting::Money().Value(), 299);
    GameSetting::Money().SetValue(300);
    cap->OnCoinButtonClick();
    EXPECT_EQ(GameSetting::Money().Value(), 0);
    EXPECT_TRUE(SkinDataMgr::Instance()->skinStore.Find("Cap")->haveGot);
    EXPECT_EQ(HeadShown(), "Cap");
    SkinStore saved;
    std::string error;
    ASSERT_TRUE(ParseSkinStore(engine::Records().Load("ChineseSkinStore", ""), saved, error)) << error;
    EXPECT_TRUE(saved.Find("Cap")->haveGot) << "the catalogue is saved";
    SkinDataMgr::Instance()->DataReload();
    EXPECT_EQ(SkinDataMgr::Instance()->modelSkinInfoDic["HuntedMan"][0].SkinName, "Cap") << "worn by the owned drifter";
}

TEST_F(SkinShopTest, TheDefaultLookIsTriedThenWorn) {
    SkinDataMgr::Instance()->skinStore.Find("Cap")->haveGot = true;
    shop->SkinRefresh(shop->currentModel(), SkinType::HeadSkin);
    Item("Cap")->OnEquipButtonClick();
    EXPECT_EQ(HeadShown(), "Cap");
    shop->OnSkinInitTryButtonClick();
    EXPECT_EQ(HeadShown(), "");
    EXPECT_EQ(shop->currentModel()->modelSkinInfo[0].SkinName, "Cap") << "only tried";
    shop->OnSkinInitButtonClick();
    EXPECT_TRUE(shop->currentModel()->modelSkinInfo[0].IsEmpty());
    SkinDataMgr::Instance()->DataReload();
    EXPECT_TRUE(SkinDataMgr::Instance()->modelSkinInfoDic["HuntedMan"][0].IsEmpty()) << "saved";
}
