// The skin shop: trying skins on and leaving, buying with coins and gems, equipping, and the
// default look.
#include "ScreensFixture.h"

#include "combat/judges/CasqueControl.h"
#include "foundation/settings/GameSetting.h"
#include "platform/ui/Button.h"
#include "progression/models/ModelParameter.h"
#include "progression/models/SkinDataMgr.h"
#include "platform/render/Image.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/core/Transform.h"
#include "ui/skins/SkinIcons.h"
#include "ui/skins/SkinShopItem.h"
#include "ui/skins/SkinShopUI.h"

namespace {

class SkinShopTest : public ScreensTest {
protected:
    void SetUp() override {
        // Saved records go before the scene loads, so purchases stored by an earlier test can't
        // mark skins as owned here. The shop's current model is checked last, after entering and
        // two frames, because the tests use it without checking.
        engine::Records().DeleteAll();
        Load(8);
        shop = Panel<SkinShopUI>("SkinShopUI");
        ASSERT_NE(shop, nullptr);
        shop->OnEnter();
        game.RunFrames(2);
        ASSERT_NE(shop->currentModel(), nullptr);
    }
    // Some tests buy or equip skins, which writes to the shared record store, so it is emptied
    // again for the tests that follow.
    void TearDown() override { engine::Records().DeleteAll(); }
    // Finds a tile by the skin it shows now. Inactive tiles and tiles without a skin are passed
    // over, and null means the skin isn't on offer, which the listing test relies on for the
    // killers' horns.
    SkinShopItem* Item(const char* skinName) const {
        for (SkinShopItem* item : shop->items())
            if (item->gameObject().activeSelf() && item->skin() && item->skin()->SkinName == skinName) return item;
        return nullptr;
    }
    // Reads the look on the model, including a skin that is only being tried on. What the model
    // really wears is in modelSkinInfo, and the tests compare the two.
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
    // Held before OnExit so that the last check looks at the model that wore the crown, whatever
    // the shop's current model is afterwards.
    ModelParameter* model = shop->currentModel();
    shop->OnExit();
    EXPECT_EQ(model->GetSkinName(SkinType::HeadSkin), "");
}

TEST_F(SkinShopTest, CoinsBuyEquipAndSaveASkinAndTooFewDoNothing) {
    SkinShopItem* cap = Item("Cap");
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->transform().Find("SkinIcon/Name")->gameObject().GetComponent<engine::ui::Text>()->text, "鸭舌帽")
        << "the Chinese edition names its skins in Chinese";
    // 299 is one coin short of the price. The refused click must leave both the balance and the
    // ownership alone, while exactly 300 is enough and leaves 0.
    GameSetting::Money().SetValue(299);
    cap->OnCoinButtonClick();
    EXPECT_FALSE(cap->skin()->haveGot);
    EXPECT_EQ(GameSetting::Money().Value(), 299);
    EXPECT_EQ(LogCount("toast: 金币不足"), 1) << "and says why";
    GameSetting::Money().SetValue(300);
    cap->OnCoinButtonClick();
    EXPECT_EQ(GameSetting::Money().Value(), 0);
    EXPECT_TRUE(SkinDataMgr::Instance()->skinStore.Find("Cap")->haveGot);
    EXPECT_EQ(HeadShown(), "Cap");
    // The stored text is parsed into a separate SkinStore, so this checks what was written to the
    // records and not the catalogue in memory.
    SkinStore saved;
    std::string error;
    ASSERT_TRUE(ParseSkinStore(engine::Records().Load("ChineseSkinStore", ""), saved, error)) << error;
    EXPECT_TRUE(saved.Find("Cap")->haveGot) << "the catalogue is saved";
    // Reloaded before the read, so that the worn skin in slot 0, the head, is checked after a
    // round trip through the saved data.
    SkinDataMgr::Instance()->DataReload();
    EXPECT_EQ(SkinDataMgr::Instance()->modelSkinInfoDic["HuntedMan"][0].SkinName, "Cap") << "worn by the owned drifter";
}

TEST_F(SkinShopTest, TheDefaultLookIsTriedThenWorn) {
    // Ownership is set straight in the catalogue, without a purchase, so the tiles need
    // SkinRefresh before the equip button is pressed.
    SkinDataMgr::Instance()->skinStore.Find("Cap")->haveGot = true;
    shop->SkinRefresh(shop->currentModel(), SkinType::HeadSkin);
    Item("Cap")->OnEquipButtonClick();
    EXPECT_EQ(HeadShown(), "Cap");
    shop->OnSkinInitTryButtonClick();
    EXPECT_EQ(HeadShown(), "");
    // The try button clears the shown head skin but leaves the worn slot at Cap. Only
    // OnSkinInitButtonClick empties the slot, and the reload below checks that the empty slot was
    // stored.
    EXPECT_EQ(shop->currentModel()->modelSkinInfo[0].SkinName, "Cap") << "only tried";
    shop->OnSkinInitButtonClick();
    EXPECT_TRUE(shop->currentModel()->modelSkinInfo[0].IsEmpty());
    SkinDataMgr::Instance()->DataReload();
    EXPECT_TRUE(SkinDataMgr::Instance()->modelSkinInfoDic["HuntedMan"][0].IsEmpty()) << "saved";
}

namespace {

// The share of a picture's pixels that are drawn (not transparent), and their mean colour.
struct Coverage {
    // A fraction of the whole picture, from 0 to 1. The colour means below use the same scale but
    // are taken over the drawn pixels alone.
    float share = 0;
    float r = 0, g = 0, b = 0;
};
// Pixels are four bytes with alpha last, and alpha below 128 counts as background. In a 10 by 10
// picture with 25 drawn pixels the share is 0.25, while the colour sums are divided by 25, so the
// clear background doesn't darken the mean.
Coverage CoverageOf(const engine::Image& image) {
    Coverage c;
    int drawn = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* px = image.At(x, y);
            if (px[3] < 128) continue;
            ++drawn;
            c.r += px[0] / 255.0f, c.g += px[1] / 255.0f, c.b += px[2] / 255.0f;
        }
    // A picture with nothing drawn returns all zeros here, before the divisions by the drawn
    // count.
    if (drawn == 0) return c;
    c.share = static_cast<float>(drawn) / static_cast<float>(image.width * image.height);
    c.r /= drawn, c.g /= drawn, c.b /= drawn;
    return c;
}

}  // namespace

TEST_F(SkinShopTest, EverySkinHasAPaintedIconOfItsOwnMadeOnce) {
    SkinStore& store = SkinDataMgr::Instance()->skinStore;
    std::vector<const engine::Image*> icons;
    for (std::vector<SkinInfo>* list : store.AllLists())
        for (const SkinInfo& skin : *list) {
            const engine::Sprite* sprite = engine::SpriteLibrary::Get().Find(SkinIcons::SpriteName(skin));
            ASSERT_NE(sprite, nullptr) << skin.SkinName << " has no icon";
            EXPECT_EQ(sprite->image->width, SkinIcons::kSize);
            const Coverage c = CoverageOf(*sprite->image);
            EXPECT_GT(c.share, 0.05f) << skin.SkinName << ": the item fills its icon";
            EXPECT_LT(c.share, 0.95f) << skin.SkinName << ": on a clear background";
            icons.push_back(sprite->image);
        }
    // Compares pixel contents, not addresses, so two skins with separate but identical pictures
    // are caught. Starting at i + 1 takes each pair once and skips an icon against itself: 4 icons
    // make 6 comparisons.
    for (std::size_t i = 0; i < icons.size(); ++i)
        for (std::size_t j = i + 1; j < icons.size(); ++j)
            EXPECT_NE(icons[i]->rgba, icons[j]->rgba) << "icons " << i << " and " << j << " are the same picture";

    // Ratios between channels are tested instead of exact colours, so shading may vary. A mean red
    // of 0.8 passes as long as green stays below 0.4.
    const Coverage cap = CoverageOf(*engine::SpriteLibrary::Get().Find("SkinIcon/Cap")->image);
    EXPECT_GT(cap.r, 2 * cap.g) << "the red cap's icon is red";
    const Coverage crown = CoverageOf(*engine::SpriteLibrary::Get().Find("SkinIcon/Crown")->image);
    EXPECT_GT(crown.g, 2 * crown.b) << "the gold crown's icon is gold";

    SkinShopItem* item = Item("Cap");
    ASSERT_NE(item, nullptr);
    auto* icon = item->transform().Find("SkinIcon/Icon")->gameObject().GetComponent<engine::ui::Image>();
    EXPECT_EQ(icon->sprite, "SkinIcon/Cap") << "the tile shows the cap's icon";

    // The address is kept across leaving and entering the shop. The same sprite object must still
    // be registered under the name afterwards.
    const engine::Sprite* before = engine::SpriteLibrary::Get().Find("SkinIcon/Cap");
    shop->OnExit();
    shop->OnEnter();
    game.RunFrames(1);
    EXPECT_EQ(engine::SpriteLibrary::Get().Find("SkinIcon/Cap"), before) << "painted once, never again";
}

TEST_F(SkinShopTest, ALotterySkinNotWonYetShowsAGreyIcon) {
    SkinShopItem* item = Item("BunnyEars");
    ASSERT_NE(item, nullptr);
    auto* icon = item->transform().Find("SkinIcon/Icon")->gameObject().GetComponent<engine::ui::Image>();
    // The grey is a tint on the image component, not a change to the sprite's pixels. The cap,
    // which is also not owned but can be bought, keeps the plain white tint.
    EXPECT_LT(icon->color.r, 0.6f);
    SkinShopItem* cap = Item("Cap");
    auto* capIcon = cap->transform().Find("SkinIcon/Icon")->gameObject().GetComponent<engine::ui::Image>();
    EXPECT_EQ(capIcon->color, (engine::Color{1, 1, 1, 1})) << "a skin for sale shows its icon in its own colours";
}
