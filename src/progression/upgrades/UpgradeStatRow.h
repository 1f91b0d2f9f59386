#pragma once
// One stat row of the upgrade screen (`UpgradePlayerDataUI` is its face): a stat of one
// character at a level of 0 to 9, in three tiers of three. Each level costs coins; leaving a
// full tier (levels 3 and 6) needs a breakthrough first, paid with gems or, in the Chinese
// edition, with a rewarded video. The level is stored under the stat's key stem followed by the
// character index ("P_Range2"), the breakthrough flag under that key followed by "Upgrade".
#include <array>
#include <string>
#include <string_view>

#include "platform/reactive/Observable.h"

struct PlayerData;

class UpgradeStatRow {
public:
    static constexpr int kMaxLevel = 9;
    static constexpr int kTierSize = 3;
    static constexpr int kGemsPerTier = 5;
    static constexpr int kCoinsPerLevel = 20;
    static constexpr float kPriceGrowth = 1.4f;

    // What the row shows for a level (the controls of Part "CheckButton" and the pips).
    struct View {
        std::string bonusText;        // "+16%"
        int levelUpPrice = 0;         // on the level-up button
        int gemPrice = 0;             // on the gem button
        int tierColour = 0;           // the pip image of all three pips: 0, 1 or 2
        std::array<bool, 3> pips{};   // pips shown
        bool levelMax = false;        // the maximum-level mark
        bool levelUpButton = false;
        bool gemButton = false;
        bool adsButton = false;
        bool adsForBreakthrough = false;  // caption "UpgradeText"; else "AdsText" (a free level)
    };

    // ---- level design data ----
    int addText = 0;
    int baseMoney = 100;

    // ---- state ----
    engine::ReactiveProperty<int> level;  // the shown level; each value is stored and redrawn
    std::string _SaveName;                // the full key of the shown stat; empty until bound

    UpgradeStatRow();

    // Shows stat `row` of character `characterIndex`: its key, factors and stored level.
    void Bind(const PlayerData& row, int characterIndex);

    static int LevelGetMoney(int rowBaseMoney, int atLevel);
    int LevelGetMoney(int atLevel) const { return LevelGetMoney(baseMoney, atLevel); }
    static int LevelGetCoin(int atLevel);
    static int LevelGetaddText(int rowAddText, int atLevel);
    int LevelGetaddText(int atLevel) const { return LevelGetaddText(addText, atLevel); }

    // The breakthrough flag of the shown stat.
    bool GetUpgrade() const;
    void SetUpgrade(int value);
    // The level ends a tier whose breakthrough is not bought yet.
    bool IsUpgrade() const;

    // Stores `level` (clearing the breakthrough flag inside a tier) and redraws.
    void ChangeData(int atLevel);
    // The buttons and pips for `level` with the coins held now.
    View CheckButton(int atLevel) const;
    const View& view() const { return view_; }

    // Coins: one level up, when covered (not past 9, not over a tier's end). True when paid.
    bool TryAddLevel();
    // Both purchases are refused, with the row showing the stored level again, when the store
    // cannot save them (SavedPurchase.h).
    // Gems: the breakthrough at a tier's end, when covered. True when paid.
    bool TryBreakthroughWithGems();
    // The rewarded video's placement for the shown level: "levelup" inside a tier, else
    // "Upgrade".
    std::string_view AdvertisementPlacement() const;
    // The video was watched: the breakthrough at a tier's end, otherwise a free level.
    void OnAdvertisementGranted();
    // The row redraws with the coins held now (every change of the coins).
    void Refresh() { view_ = CheckButton(level.Value()); }

private:
    void StepUp();
    // After a purchase the store refused: the row shows the stored level again. Returns false.
    bool ShowStoredLevel();
    // "CharcterUpgrade" with the new level. Returns true.
    bool AnnounceLevel();
    View view_;
};
