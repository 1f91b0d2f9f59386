/*
 * Keeps one upgrade row: its level, its stored keys, its prices and what its buttons show. A
 * change of `level` runs ChangeData, which stores the level and rebuilds the view, so Bind has to
 * set the key and row values first. At a tier end below the top the level waits for a breakthrough
 * flag, bought with gems or granted by a video. Purchases run inside SavePurchase, and when that
 * reports failure the row returns to the stored level.
 */
#include "progression/upgrades/UpgradeStatRow.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/properties/SavedPurchase.h"
#include "foundation/settings/GameSetting.h"
#include "match/camera/EnterScene.h"
#include "platform/store/PreferenceStore.h"
#include "progression/levels/PlayScreenFlags.h"
#include "progression/rosters/RosterCatalogue.h"

namespace {

constexpr std::string_view kBreakthroughSuffix = "Upgrade";
constexpr std::string_view kFreeLevelPlacement = "levelup";
constexpr std::string_view kBreakthroughPlacement = "Upgrade";

// Level 0 counts as a tier end too, so IsUpgrade and CheckButton test for it separately.
bool EndsTier(int level) { return level % UpgradeStatRow::kTierSize == 0; }

void WriteIfChanged(const std::string& key, int value) {
    engine::IPreferenceStore& store = engine::Preferences();
    // Without HasKey a missing key would read back as `value`, the default passed in, and never be
    // written.
    if (!store.HasKey(key) || store.GetInt(key, value) != value) store.SetInt(key, value);
}

}  // namespace

UpgradeStatRow::UpgradeStatRow() {
    level.Subscribe([this](const int& value) { ChangeData(value); }).Forever();
}

void UpgradeStatRow::Bind(const PlayerData& row, int characterIndex) {
    addText = row.addText;
    baseMoney = row.baseMoney;
    // Set before the level, because ChangeData writes under this key: "P_Speed" for character 3 is
    // "P_Speed3", and its breakthrough flag "P_Speed3Upgrade".
    _SaveName = row.SaveName + std::to_string(characterIndex);
    const int stored = std::clamp(engine::Preferences().GetInt(_SaveName, 0), 0, kMaxLevel);
    if (stored == level.Value())
        ChangeData(stored);
    else
        level.SetValue(stored);
}

int UpgradeStatRow::LevelGetMoney(int rowBaseMoney, int atLevel) {
    // Single precision, halves to the even neighbour: the prices as they were tuned.
    const float scaled = std::pow(kPriceGrowth, static_cast<float>(atLevel)) * static_cast<float>(rowBaseMoney);
    // nearbyint follows the current rounding mode, so the mode is set for this call and put back:
    // 2.5 becomes 2 and 3.5 becomes 4.
    const int previousMode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const int rounded = static_cast<int>(std::nearbyint(scaled));
    std::fesetround(previousMode);
    return rounded + kCoinsPerLevel * atLevel;
}

int UpgradeStatRow::LevelGetCoin(int atLevel) { return atLevel / kTierSize * kGemsPerTier; }

int UpgradeStatRow::LevelGetaddText(int rowAddText, int atLevel) {
    const int perLevel = rowAddText / kMaxLevel;
    // What the whole-number steps leave over is added at tier ends. With 9 levels in tiers of 3, a
    // total of 30 gives 3 a level and 10 - 9 = 1 a tier: level 4 shows 12 + 1 = 13, level 9 shows
    // 27 + 3 = 30.
    const int perTierRest = rowAddText / kTierSize - perLevel * kTierSize;
    return atLevel * perLevel + atLevel / kTierSize * perTierRest;
}

bool UpgradeStatRow::GetUpgrade() const {
    return !_SaveName.empty() && engine::Preferences().GetInt(_SaveName + std::string(kBreakthroughSuffix), 0) == 1;
}

void UpgradeStatRow::SetUpgrade(int value) {
    if (_SaveName.empty()) return;
    engine::Preferences().SetInt(_SaveName + std::string(kBreakthroughSuffix), value);
}

bool UpgradeStatRow::IsUpgrade() const {
    const int l = level.Value();
    return l > 0 && l < kMaxLevel && EndsTier(l) && !GetUpgrade();
}

void UpgradeStatRow::ChangeData(int l) {
    // Only what differs is written: a level shown again as stored (a refused purchase) writes
    // nothing, which on a full disk could only fail again.
    if (!_SaveName.empty()) {
        WriteIfChanged(_SaveName, l);
        // Leaving a tier end clears the flag, so the next one asks for its own breakthrough. The
        // view is built after this because it reads the flag.
        if (!EndsTier(l)) WriteIfChanged(_SaveName + std::string(kBreakthroughSuffix), 0);
    }
    view_ = CheckButton(l);
}

UpgradeStatRow::View UpgradeStatRow::CheckButton(int l) const {
    View v;
    v.bonusText = "+" + std::to_string(LevelGetaddText(l)) + "%";
    v.levelUpPrice = LevelGetMoney(l);
    v.gemPrice = LevelGetCoin(l);

    const bool bought = GetUpgrade();
    if (l >= 7 || (l == 6 && bought)) v.tierColour = 2;
    else if (l >= 4 || (l == 3 && bought)) v.tierColour = 1;
    // Pips count the steps within a tier: with tiers of 3, levels 4, 5 and 6 light one, two and
    // three, and a breakthrough at 6 puts them out again.
    if (!bought && l > 0) {
        v.pips[0] = true;
        v.pips[1] = l % kTierSize != 1;
        v.pips[2] = EndsTier(l);
    }

    if (l > kMaxLevel - 1) {
        v.levelMax = true;
    } else if (l == 0 || !EndsTier(l) || bought) {
        const bool offerFreeLevel = PlayScreenFlags::IsTriggerPlayBtn && GameSetting::Money().Value() < v.levelUpPrice;
        v.adsButton = offerFreeLevel;
        v.levelUpButton = !offerFreeLevel;
    } else if (!EnterScene::IsChinese().Value()) {
        v.gemButton = true;
    } else {
        v.adsButton = true;
        v.adsForBreakthrough = true;
    }
    return v;
}

bool UpgradeStatRow::TryAddLevel() {
    // The button is hidden at the top and before a breakthrough; a press that still arrives
    // buys nothing rather than taking the coins for no level.
    if (level.Value() >= kMaxLevel || IsUpgrade()) return false;
    const int price = LevelGetMoney(level.Value());
    if (GameSetting::Money().Value() < price) return false;
    const bool saved = SavePurchase([&] {
        // Runs ChangeData through the subscription, so the level is stored within the purchase.
        // The price was worked out earlier because it depends on the level.
        level.SetValue(std::min(level.Value() + 1, kMaxLevel));
        GameSetting::Money().SetValue(GameSetting::Money().Value() - price);
    });
    return saved ? AnnounceLevel() : ShowStoredLevel();
}

bool UpgradeStatRow::TryBreakthroughWithGems() {
    if (!IsUpgrade()) return false;
    // Coin() is the gem balance here; the coins are in Money().
    const int price = LevelGetCoin(level.Value());
    if (GameSetting::Coin().Value() < price) return false;
    const bool saved = SavePurchase([&] {
        GameSetting::Coin().SetValue(GameSetting::Coin().Value() - price);
        // The level stays the same, so ChangeData is called by hand, after the flag it reads.
        SetUpgrade(1);
        ChangeData(level.Value());
    });
    return saved || ShowStoredLevel();
}

// Goes by the store, not by the level in memory; the constant false lets a failed purchase return
// it directly.
bool UpgradeStatRow::ShowStoredLevel() {
    const int stored = std::clamp(engine::Preferences().GetInt(_SaveName, 0), 0, kMaxLevel);
    if (stored == level.Value())
        ChangeData(stored);
    else
        level.SetValue(stored);
    return false;
}

bool UpgradeStatRow::AnnounceLevel() {
    EventCenter::Broadcast<int>(GameEvents::CharcterUpgrade, level.Value());
    return true;
}

std::string_view UpgradeStatRow::AdvertisementPlacement() const {
    return EndsTier(level.Value()) ? kBreakthroughPlacement : kFreeLevelPlacement;
}

void UpgradeStatRow::OnAdvertisementGranted() {
    PlayScreenFlags::IsTriggerPlayBtn = false;
    // One grant serves both offers: at a blocked tier end it just unlocks the next step, elsewhere
    // it gives a level.
    if (IsUpgrade()) {
        SetUpgrade(1);
        ChangeData(level.Value());
        return;
    }
    if (level.Value() >= kMaxLevel) return;
    StepUp();
}

void UpgradeStatRow::StepUp() {
    level.SetValue(std::min(level.Value() + 1, kMaxLevel));
    AnnounceLevel();
}
