/*
 * Draws a chest prize, fills the picture strip around it, and carries the spin from payment to
 * payout through one preference entry. The order is a draw (DrawRandomPrize or AppointedPrize),
 * BeginSpin to store the prize with the payment, then CollectPrize to pay it and clear the entry.
 * FillStrip only needs the prize's picture and decides nothing. CollectLeftoverPrize takes the
 * same payout path for an entry that outlived its run. The entry is the only state shared between
 * these steps, so payout goes by what was stored, not by a prize still held in memory.
 */
#include "progression/lottery/LotteryPrize.h"

#include <cstdio>

#include "combat/props/PropsManager.h"
#include "foundation/properties/SavedPurchase.h"
#include "foundation/settings/GameSetting.h"
#include "foundation/settings/KeyCatalogue.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "progression/lottery/LotterySkins.h"

namespace {

constexpr int k300 = 300, k1000 = 1000, k5Gems = 5, k30Gems = 30;

LotteryPrize Currency(PrizeKind kind, int amount, int picture) {
    LotteryPrize p;
    p.kind = kind;
    p.amount = amount;
    p.picture = picture;
    return p;
}

// The picture follows from the skin's list position: with five prop types the skin pictures start
// at 4 + 5 = 9, so skin 2 shows picture 11.
LotteryPrize SkinPrize(int skinIndex) {
    LotteryPrize p;
    p.kind = PrizeKind::Skin;
    p.amount = 1;
    p.skinIndex = skinIndex;
    p.picture = kFirstSkinPicture + skinIndex;
    return p;
}

// Five numbers in a fixed order that Decode reads back: kind, amount, skin, prop, picture. Entries
// outlive the run that wrote them, so a change of order or of the enum numbers would misread a
// spin already stored.
std::string Encode(const LotteryPrize& p) {
    return std::to_string(static_cast<int>(p.kind)) + " " + std::to_string(p.amount) + " " + std::to_string(p.skinIndex) +
           " " + std::to_string(static_cast<int>(p.prop)) + " " + std::to_string(p.picture);
}

std::optional<LotteryPrize> Decode(const std::string& text) {
    int kind = 0, amount = 0, skin = 0, prop = 0, picture = 0;
    char extra = 0;
    // The trailing %c catches leftovers: exactly five numbers give 5, a sixth item gives 6 and too
    // few give less, so both are refused. The space before it lets trailing blanks pass.
    if (std::sscanf(text.c_str(), "%d %d %d %d %d %c", &kind, &amount, &skin, &prop, &picture, &extra) != 5) return std::nullopt;
    // Both numbers are cast to enums below, so they are bounded first. The prop is checked for
    // every kind, which works because a coin or skin prize stores the default prop.
    if (kind < 0 || kind > static_cast<int>(PrizeKind::Props) || prop < 0 || prop >= kPropTypeCount || amount < 0)
        return std::nullopt;
    LotteryPrize p;
    p.kind = static_cast<PrizeKind>(kind);
    p.amount = amount;
    p.skinIndex = skin;
    p.prop = static_cast<PropType>(prop);
    p.picture = picture;
    return p;
}

engine::IPreferenceStore& Prefs() { return engine::Preferences(); }
constexpr std::string_view kPendingKey = PrefKeys::LotteryPendingPrize.name;

}  // namespace

std::string LotteryPrize::Describe() const {
    switch (kind) {
        case PrizeKind::Coins: return std::to_string(amount) + " coins";
        case PrizeKind::Gems: return std::to_string(amount) + " gems";
        case PrizeKind::Skin: return "skin " + std::to_string(skinIndex);
        case PrizeKind::Props: return std::to_string(amount) + " " + std::string(PropTypeName(prop));
    }
    return "?";
}

// The band limits are cumulative and tested in rising order: v = 0.2 passes 0.1 and 0.15 and lands
// in the 5-gem band, and anything above 0.7 is props. A redraw shares the refused band among the
// others in proportion: without the gem bands (0.15 together) the skin chance rises from 0.4 to
// 0.4 / 0.85, about 0.47. The loop can end because the coin and props bands accept every draw.
LotteryPrize DrawRandomPrize(engine::Random& random, bool chinese, const std::vector<int>& notOwnedSkins) {
    for (;;) {
        const float v = random.Value();
        if (v <= LotteryOdds::k300Coins) return Currency(PrizeKind::Coins, k300, kMoney300);
        if (v <= LotteryOdds::k1000Coins) return Currency(PrizeKind::Coins, k1000, kMoney1000);
        if (v <= LotteryOdds::k5Gems) {
            if (chinese) continue;
            return Currency(PrizeKind::Gems, k5Gems, kCoin5);
        }
        if (v <= LotteryOdds::k30Gems) {
            if (chinese) continue;
            // The 20-gem picture pays 30 gems, as the chest always has.
            return Currency(PrizeKind::Gems, k30Gems, kCoin20);
        }
        if (v <= LotteryOdds::kSkin) {
            if (notOwnedSkins.empty()) continue;
            // The list holds skin positions, so the draw picks an entry and not a skin number:
            // from {1, 4} it gives skin 1 or skin 4.
            return SkinPrize(notOwnedSkins[static_cast<std::size_t>(random.Range(0, static_cast<int>(notOwnedSkins.size())))]);
        }
        LotteryPrize props;
        props.kind = PrizeKind::Props;
        props.amount = LotteryOdds::kPropsPerPrize;
        props.prop = static_cast<PropType>(random.Range(0, kPropTypeCount));
        props.picture = kFirstPropPicture + static_cast<int>(props.prop);
        return props;
    }
}

// The index counts within the skins not owned: with {1, 4}, index 1 gives skin 4 and index 2 gives
// none.
std::optional<LotteryPrize> AppointedPrize(int index, const std::vector<int>& notOwnedSkins) {
    if (index < 0 || index >= static_cast<int>(notOwnedSkins.size())) return std::nullopt;
    return SkinPrize(notOwnedSkins[static_cast<std::size_t>(index)]);
}

int DrawStripPicture(engine::Random& random, int pictureCount, int previous, bool chinese) {
    int picture = random.Range(0, pictureCount);
    if (picture == previous) picture = random.Range(0, pictureCount);
    // The Chinese edition's gem pictures are the coin pictures.
    if (chinese && picture == kCoin5) return kMoney300;
    if (chinese && picture == kCoin20) return kMoney1000;
    return picture;
}

std::array<int, LotteryOdds::kStripSlots> FillStrip(engine::Random& random, int pictureCount, bool chinese,
                                                     const LotteryPrize& prize) {
    std::array<int, LotteryOdds::kStripSlots> strip{};
    int previous = -1;
    for (int i = 0; i < LotteryOdds::kStripSlots; ++i) {
        // The prize slot is left out of the draws and does not touch `previous`, so slot 22 is
        // compared with slot 20. Starting at -1 means the first slot matches no picture.
        if (i == LotteryOdds::kPrizeSlot) continue;
        previous = strip[static_cast<std::size_t>(i)] = DrawStripPicture(random, pictureCount, previous, chinese);
    }
    strip[LotteryOdds::kPrizeSlot] = prize.picture;
    return strip;
}

bool BeginSpin(const LotteryPrize& prize, IntProperty* balance, int price) {
    // A balance equal to the price is enough and ends at zero. Without a balance the price is
    // ignored.
    if (balance && balance->Value() < price) return false;
    const bool saved = SavePurchase([&] {
        if (balance) balance->SetValue(balance->Value() - price);
        // Replaces whatever spin was stored before, so an earlier one has to be collected first.
        Prefs().SetString(kPendingKey, Encode(prize));
    });
    if (!saved) return false;
    engine::log::Writef("lottery: spin for %s%s", prize.Describe().c_str(), balance ? " (paid)" : "");
    return true;
}

// Empty both for no entry and for one that does not decode; CollectPrize tells the two apart by
// asking for the key again.
std::optional<LotteryPrize> PendingPrize() {
    if (!Prefs().HasKey(kPendingKey)) return std::nullopt;
    return Decode(Prefs().GetString(kPendingKey, ""));
}

// Adds the prize without looking at the stored spin, so calling it twice pays coins, gems or props
// twice. CollectPrize guards against that by clearing the entry in the same write.
void PayPrize(const LotteryPrize& prize) {
    switch (prize.kind) {
        case PrizeKind::Coins: GameSetting::Money().SetValue(GameSetting::Money().Value() + prize.amount); break;
        case PrizeKind::Gems: GameSetting::Coin().SetValue(GameSetting::Coin().Value() + prize.amount); break;
        case PrizeKind::Skin: LotterySkins().Grant(prize.skinIndex); break;
        case PrizeKind::Props: PropsManager::Instance()->GetProp(prize.prop, prize.amount); break;
    }
}

bool CollectPrize() {
    const std::optional<LotteryPrize> prize = PendingPrize();
    if (!prize) {
        // A damaged entry pays nothing; it is dropped so the next spin can start.
        if (Prefs().HasKey(kPendingKey)) {
            engine::log::Writef("lottery: the stored spin \"%s\" is damaged; dropped", Prefs().GetString(kPendingKey, "").c_str());
            Prefs().DeleteKey(kPendingKey);
        }
        return false;
    }
    // A skin is saved in the record store, outside the group below; granting it twice is
    // harmless, so it goes first.
    if (prize->kind == PrizeKind::Skin) PayPrize(*prize);
    // Payout and removal of the entry form one group. If they were written apart, a stop between
    // them would either pay the spin again at the next start or lose it.
    const bool saved = Prefs().WriteTogether([&] {
        if (prize->kind != PrizeKind::Skin) PayPrize(*prize);
        Prefs().DeleteKey(kPendingKey);
    });
    if (!saved) {
        // The spin stays stored: it is paid at the next start that can save it.
        StoredValue::ReloadAll();
        engine::log::Write("lottery: the prize could not be saved; it stays for the next start");
        return false;
    }
    engine::log::Writef("lottery: prize taken: %s (coins %d, gems %d)", prize->Describe().c_str(), GameSetting::Money().Value(),
                        GameSetting::Coin().Value());
    return true;
}

// The result of CollectPrize is not needed here: a damaged entry is dropped there, and a failed
// save leaves the spin stored for another start.
void CollectLeftoverPrize() {
    if (!Prefs().HasKey(kPendingKey)) return;
    engine::log::Write("lottery: the last run left a spin uncollected; paying it now");
    CollectPrize();
}
