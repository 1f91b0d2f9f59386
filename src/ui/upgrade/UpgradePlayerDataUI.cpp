/*
 * Shows one stat row and passes its button presses on to `row`, which decides what each press
 * does. Wire looks up the parts and hooks up the buttons once, ChangeTeamData binds `row` to a
 * stat, and Draw copies the row's view onto the parts. A press that may have changed the row ends
 * in Draw, so the controls follow the row's state.
 */
#include "ui/upgrade/UpgradePlayerDataUI.h"

#include <string>

#include "foundation/settings/GameSetting.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/rosters/RosterCatalogue.h"
#include "ui/common/Edition.h"
#include "ui/common/ScreenParts.h"
#include "ui/common/ScreenToast.h"
#include "ui/services/AdRequests.h"

void UpgradePlayerDataUI::Awake() { Wire(); }

void UpgradePlayerDataUI::Wire() {
    // ChangeTeamData may come before Awake and both call this; without the guard the second call
    // would subscribe to the level twice.
    if (wired_) return;
    wired_ = true;
    name_ = screen::Part<engine::ui::Text>(*this, "Name");
    bonus_ = screen::Part<engine::ui::Text>(*this, "addText");
    price_ = screen::Part<engine::ui::Text>(*this, "addLevel/value");
    gemPrice_ = screen::Part<engine::ui::Text>(*this, "CoinBtn/value");
    for (std::size_t i = 0; i < rays_.size(); ++i)
        rays_[i] = screen::Part<engine::ui::Image>(*this, "Data/" + std::to_string(i) + "/ray" + std::to_string(i));
    levelUp_ = screen::Child(*this, "addLevel");
    gem_ = screen::Child(*this, "CoinBtn");
    ads_ = screen::Child(*this, "adsBtn");
    adsFree_ = screen::Child(*this, "adsBtn/AdsText");
    adsBreak_ = screen::Child(*this, "adsBtn/UpgradeText");
    levelMax_ = screen::Child(*this, "levelMax");
    screen::WireButton(*this, "addLevel", [this] {
        screen::Punch(levelUp_.Get());
        // The toast needs all three: the level was refused, IsUpgrade is false and the coins are
        // short of the price. A refusal for another reason stays silent.
        if (!row.TryAddLevel() && !row.IsUpgrade() && GameSetting::Money().Value() < row.LevelGetMoney(row.level.Value()))
            ScreenToast::NotEnoughCoins();
        Draw();
    });
    screen::WireButton(*this, "CoinBtn", [this] {
        screen::Punch(gem_.Get());
        if (!row.TryBreakthroughWithGems() && row.IsUpgrade() &&
            GameSetting::Coin().Value() < UpgradeStatRow::LevelGetCoin(row.level.Value()))
            ScreenToast::NotEnoughGems();
        Draw();
    });
    screen::WireButton(*this, "adsBtn", [this] { OnAdsButton(); });
    Own(row.level.Subscribe([this](const int&) { Draw(); }));
}

void UpgradePlayerDataUI::ChangeTeamData(const PlayerData& data, int characterIndex) {
    Wire();
    row.Bind(data, characterIndex);
    if (engine::ui::Text* name = name_.Get()) name->text = data.Name(IsChineseEdition());
    Draw();
}

void UpgradePlayerDataUI::Redraw() {
    // Draw only copies the view, so the row has to be refreshed first.
    row.Refresh();
    Draw();
}

void UpgradePlayerDataUI::OnAdsButton() {
    screen::Punch(ads_.Get());
    if (!RewardedVideoIsReady()) return;
    const std::string placement(row.AdvertisementPlacement());
    // The video's answer may come after this component is gone, so the callback holds a handle and
    // does nothing once that gives null.
    engine::Handle<UpgradePlayerDataUI> self(this);
    ShowRewardedVideo(placement, [self](bool granted) {
        UpgradePlayerDataUI* me = self.Get();
        if (!granted || !me) return;
        me->row.OnAdvertisementGranted();
        me->Draw();
    });
}

void UpgradePlayerDataUI::Draw() {
    const UpgradeStatRow::View& v = row.view();
    if (engine::ui::Text* bonus = bonus_.Get()) bonus->text = v.bonusText;
    if (engine::ui::Text* price = price_.Get()) price->text = std::to_string(v.levelUpPrice);
    if (engine::ui::Text* gems = gemPrice_.Get()) gems->text = std::to_string(v.gemPrice);
    for (std::size_t i = 0; i < rays_.size(); ++i) {
        engine::ui::Image* ray = rays_[i].Get();
        if (!ray) continue;
        // One colour serves all three pips, and `pips` decides which of them show: tierColour 1
        // with two pips set gives two blue ones. The index is not checked here and must be 0 to 2.
        ray->color = kTierColours[static_cast<std::size_t>(v.tierColour)];
        screen::SetShown(ray, v.pips[i]);
    }
    screen::SetShown(levelUp_.Get(), v.levelUpButton);
    screen::SetShown(gem_.Get(), v.gemButton);
    screen::SetShown(ads_.Get(), v.adsButton);
    screen::SetShown(adsFree_.Get(), !v.adsForBreakthrough);
    screen::SetShown(adsBreak_.Get(), v.adsForBreakthrough);
    screen::SetShown(levelMax_.Get(), v.levelMax);
}
