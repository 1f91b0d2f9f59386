#pragma once
// The reveal of a lottery spin: the screen dims, a strip of 26 prize pictures scrolls past
// for 2 s and stops on slot 21, the prize, which grows; then "GetIt" appears and collects it.
// The prize is drawn (and, for a paid spin, paid for) when the reveal starts, and kept until
// collected (see LotteryPrize.h).
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "progression/lottery/LotteryPrize.h"

class IntProperty;
namespace engine {
class GameObject;
namespace ui {
class Button;
class HorizontalLayoutGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// One prize picture: an icon, a tint and the amount written on it.
struct PrizeSprite {
    std::string sprite;
    engine::Color tint{1, 1, 1, 1};
    std::string label;
};

class Lottery_OpenChest_UI : public engine::Component {
public:
    static inline Lottery_OpenChest_UI* Instance = nullptr;
    static constexpr int begin = 80;
    static constexpr float kDimFrom = 0.05f, kDimTo = 0.85f, kDimDelay = 1.0f, kDimSeconds = 0.3f;
    static constexpr float kStripDelay = 2.0f;
    static constexpr float kGrowFrom = 0.75f, kGrowRate = 1.3f;
    static constexpr float kGetItSeconds = 0.25f;

    // ---- editor values ----
    float NeedTime = 2.0f;
    float slotWidth = 220.0f;  // a slot and the space after it fix where the strip stops
    float slotSpacing = 40.0f;

    // ---- state ----
    PrizeSprite money300, money1000, coin5, coin20;
    std::vector<PrizeSprite> props, skins, AllSprites;
    engine::Handle<engine::GameObject> Root, bg1, getItBtn;
    engine::Handle<engine::ui::HorizontalLayoutGroup> Slots;
    std::vector<engine::Handle<engine::ui::Image>> AllSlots;
    std::vector<engine::Handle<engine::ui::Text>> slotLabels;
    engine::Vector3 getItBtnScale{1, 1, 1};
    float timer = 0;
    int end = 0;
    bool reset = false;
    bool spinning = false;
    LotteryPrize prize;

    // Starts a spin: draws the prize (the first skin not owned for an appointed free play),
    // takes `price` from `balance` when given, fills the strip and runs the reveal. False
    // when the balance is short (nothing happens then).
    bool OnEnter(bool IsAppoint, IntProperty* balance = nullptr, int price = 0);
    // "GetIt": collects the prize and closes the reveal.
    void OnExit();
    void ReSetSprites(bool IsAppoint);
    void SetPlayerSprite();
    void SetAppointSprite(int index);
    void ShowGetItBtn();
    static bool IsPad() { return false; }  // no desktop is a tablet
    // The strip's left offset at normalised time t (0 to 1): 80 to `end` along the curve.
    int OffsetAt(float t) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildSprites();
    void BuildSlots();
    void ShowSlot(int slot, int picture);
    void ShowStrip(bool shown);
};
