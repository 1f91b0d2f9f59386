#pragma once
// The lottery chest's prizes: the odds of a random prize by band and edition, the appointed
// prize of the free first play, the strip of pictures the reveal scrolls past, and paying a
// prize out.
//
// A spin's prize is kept in the preference store ("LotteryPendingPrize") from the moment the
// spin is paid for until it is collected, in the same write as the payment, so a game that is
// killed or closed in between neither loses the paid spin nor pays it twice: the next run
// collects it (CollectLeftoverPrize).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "match/characters/PropType.h"
#include "platform/core/Random.h"

class IntProperty;

enum class PrizeKind : int { Coins = 0, Gems = 1, Skin = 2, Props = 3 };

// The pictures of the strip, in the order of `AllSprites`: the four currency pictures, the
// five props in prop-type order, then the lottery skins.
enum PrizePicture : int { kMoney300 = 0, kMoney1000 = 1, kCoin5 = 2, kCoin20 = 3, kFirstPropPicture = 4 };
inline constexpr int kFirstSkinPicture = kFirstPropPicture + kPropTypeCount;

struct LotteryPrize {
    PrizeKind kind = PrizeKind::Coins;
    int amount = 0;       // coins, gems or props
    int skinIndex = -1;   // for a skin: its position in the lottery skin list
    PropType prop = PropType::Epinephrine;
    int picture = kMoney300;

    bool operator==(const LotteryPrize&) const = default;
    // "300 coins", "30 gems", "skin 2", "2 Radar"
    std::string Describe() const;
};

struct LotteryOdds {
    static constexpr float k300Coins = 0.1f;
    static constexpr float k1000Coins = 0.15f;
    static constexpr float k5Gems = 0.25f;
    static constexpr float k30Gems = 0.3f;
    static constexpr float kSkin = 0.7f;
    static constexpr int kPropsPerPrize = 2;
    static constexpr int kStripSlots = 26;
    static constexpr int kPrizeSlot = 21;
};

// A random prize: v uniform in [0, 1) picks the first band that holds it; a gem band in the
// Chinese edition, or the skin band with every lottery skin owned, draws again.
LotteryPrize DrawRandomPrize(engine::Random& random, bool chinese, const std::vector<int>& notOwnedSkins);
// The free first play's prize: the `index`-th skin not yet owned; none when all are owned.
std::optional<LotteryPrize> AppointedPrize(int index, const std::vector<int>& notOwnedSkins);
// The picture a slot shows, drawn for the strip: uniform over `pictureCount`, drawn once more
// when it equals the previous slot's (a repeat may remain). The Chinese edition shows coin
// pictures where the gem pictures would be.
int DrawStripPicture(engine::Random& random, int pictureCount, int previous, bool chinese);
// The strip: every slot but the prize slot drawn, the prize slot set to the prize's picture.
std::array<int, LotteryOdds::kStripSlots> FillStrip(engine::Random& random, int pictureCount, bool chinese,
                                                     const LotteryPrize& prize);

// Stores `prize` as the spin in progress and, in the same write, takes `price` from
// `balance` (no balance: a free spin). False, and nothing written, when the balance is short.
bool BeginSpin(const LotteryPrize& prize, IntProperty* balance, int price);
// Pays the spin in progress (and clears it); false when there is none.
bool CollectPrize();
// The spin in progress, if any.
std::optional<LotteryPrize> PendingPrize();
// At start-up: pays a spin a previous run left uncollected; logs it.
void CollectLeftoverPrize();

// Pays a prize: coins, gems, the skin, or props through the prop manager.
void PayPrize(const LotteryPrize& prize);
