/*
 * Draws a prize, fills a strip of slots around it and scrolls the strip until the prize stands in
 * the middle. OnEnter chooses the prize and begins the spin before anything moves; Update then
 * drives scroll and growth from timer and finally shows the button. Its click runs OnExit, which
 * collects the prize, frees the panel for another spin and announces the close. The prize is thus
 * settled before the animation, which only displays it.
 */
#include "ui/lottery/Lottery_OpenChest_UI.h"

#include <algorithm>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/properties/MyProperty.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/schedule/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/lottery/LotterySkins.h"
#include "ui/economy/ScreenKit.h"

namespace {

constexpr float kReferenceWidth = 1280.0f;
const engine::Color kSlotFrame{0.22f, 0.2f, 0.36f, 1};
const engine::Color kGold{1.0f, 0.82f, 0.25f, 1};
const engine::Color kGem{0.45f, 0.85f, 1.0f, 1};

// The strip's scroll easing: fast at first, settling on the prize.
float Curve(float t) {
    const float u = 1 - std::clamp(t, 0.0f, 1.0f);
    return 1 - u * u * u;
}

engine::GameObject* UiNode(engine::World& world, const char* name, engine::Transform* parent, engine::Vector2 size) {
    engine::GameObject* o = world.CreateObject(name, parent);
    engine::ui::EnsureRect(*o).sizeDelta = size;
    // A child takes its parent's layer, so the built slots stay on the same layer as the row that
    // holds them.
    o->layer = parent ? parent->gameObject().layer : o->layer;
    return o;
}

}  // namespace

void Lottery_OpenChest_UI::Awake() {
    Instance = this;
    BuildSprites();
    // Slot 21's centre stops on the middle of the screen.
    const float pitch = slotWidth + slotSpacing;
    // With left padding p, the centre of slot k lies at p + k * pitch + slotWidth / 2. Setting
    // that to half the reference width and solving for p gives the padding at which the scroll
    // must end.
    end = static_cast<int>(kReferenceWidth / 2 - LotteryOdds::kPrizeSlot * pitch - slotWidth / 2);
    Root = economy_ui::Child(*this, "Root");
    Slots = economy_ui::Part<engine::ui::HorizontalLayoutGroup>(*this, "Root/Slots");
    bg1 = economy_ui::Child(*this, "bg1");
    getItBtn = economy_ui::Child(*this, "GetIt");
    if (getItBtn) {
        // Saved now because ShowGetItBtn sets the scale to zero and grows the button back to this
        // value.
        getItBtnScale = getItBtn->transform().localScale();
        economy_ui::OnClick(*this, getItBtn->GetComponent<engine::ui::Button>(), [this] { OnExit(); });
    }
    BuildSlots();
    economy_ui::SetShown(getItBtn.Get(), false);
    economy_ui::SetShown(bg1.Get(), false);
    ShowStrip(false);
}

void Lottery_OpenChest_UI::OnDestroy() {
    // If another instance has taken over the static pointer, it must not be cleared by the older
    // one.
    if (Instance == this) Instance = nullptr;
}

void Lottery_OpenChest_UI::BuildSprites() {
    money300 = {"Icon/Coin", kGold, "300"};
    money1000 = {"Icon/Coin", kGold, "1000"};
    coin5 = {"Icon/Gem", kGem, "5"};
    coin20 = {"Icon/Gem", kGem, "20"};
    if (economy_ui::IsChineseEdition()) {
        // No gem pictures in the Chinese edition: the coin pictures stand in their places.
        coin5 = money300;
        coin20 = money1000;
    }
    props.clear();
    for (int k = 0; k < kPropTypeCount; ++k) {
        // The cast relies on the PropType values running from 0 to kPropTypeCount - 1 without
        // gaps.
        const std::string name(PropTypeName(static_cast<PropType>(k)));
        props.push_back({"Prop/" + name, {1, 1, 1, 1}, "x2"});
    }
    skins.clear();
    // The tints repeat every five skins: skin 0 gets red 0.9 and blue 0.35, skin 4 gets 0.42 and
    // 0.83, and skin 5 looks like skin 0 again.
    for (int s = 0; s < LotterySkins().Count(); ++s)
        skins.push_back({"UI/Circle", {0.9f - 0.12f * static_cast<float>(s % 5), 0.45f, 0.35f + 0.12f * static_cast<float>(s % 5), 1},
                         economy_ui::Tr("皮肤", "Skin")});
    // The order is a contract: FillStrip returns positions in this list but is given only its
    // size. The four currency pictures hold 0 to 3, the props start at 4 and the skins follow. The
    // Chinese edition replaces entries instead of dropping them, so no position shifts.
    AllSprites = {money300, money1000, coin5, coin20};
    AllSprites.insert(AllSprites.end(), props.begin(), props.end());
    AllSprites.insert(AllSprites.end(), skins.begin(), skins.end());
}

void Lottery_OpenChest_UI::BuildSlots() {
    engine::ui::HorizontalLayoutGroup* row = Slots.Get();
    if (!row) return;
    row->spacing = slotSpacing;
    // Aligned left, the row's place depends on padding.left, the value that Update animates.
    row->childAlignment = engine::ui::TextAnchor::MiddleLeft;
    engine::World& w = world();
    for (int i = 0; i < LotteryOdds::kStripSlots; ++i) {
        engine::GameObject* slot = UiNode(w, i == 0 ? "Slot" : "Slot(Clone)", &row->transform(), {slotWidth, slotWidth});
        auto* frame = slot->AddComponent<engine::ui::Image>();
        frame->sprite = "UI/Panel";
        frame->color = kSlotFrame;
        frame->raycastTarget = false;
        engine::GameObject* icon = UiNode(w, "Icon", &slot->transform(), {slotWidth * 0.62f, slotWidth * 0.62f});
        engine::ui::EnsureRect(*icon).anchoredPosition = {0, -16};
        auto* picture = icon->AddComponent<engine::ui::Image>();
        picture->raycastTarget = false;
        picture->preserveAspect = true;
        engine::GameObject* label = UiNode(w, "Label", &slot->transform(), {slotWidth, 50});
        engine::ui::EnsureRect(*label).anchoredPosition = {0, slotWidth * 0.36f};
        auto* text = label->AddComponent<engine::ui::Text>();
        text->fontSize = 34;
        text->alignment = engine::ui::TextAnchor::MiddleCenter;
        text->raycastTarget = false;
        // Both lists grow together, so one slot number serves for both; ShowSlot checks its range
        // against AllSlots alone.
        AllSlots.emplace_back(picture);
        slotLabels.emplace_back(text);
    }
}

bool Lottery_OpenChest_UI::OnEnter(bool IsAppoint, IntProperty* balance, int price) {
    if (spinning) return false;
    // Must come before BeginSpin, which needs the prize chosen here. A false result from either
    // check means no spin has started, and callers rely on that.
    ReSetSprites(IsAppoint);
    if (!BeginSpin(prize, balance, price)) return false;
    spinning = true;
    economy_ui::SetShown(getItBtn.Get(), false);
    if (engine::GameObject* dim = bg1.Get()) {
        dim->SetActive(true);
        if (auto* image = dim->GetComponent<engine::ui::Image>()) {
            image->SetEnabled(true);
            image->color = {0, 0, 0, kDimFrom};
            // The tween outlives this call, so it holds a handle and tests it on each use instead
            // of keeping a raw pointer to an image that may be destroyed.
            engine::Handle<engine::ui::Image> h(image);
            engine::DoFloat([h] { return h ? h->color.a : 0.0f; }, [h](float a) { if (h) h->color.a = a; }, kDimTo, kDimSeconds, dim->Id())
                .SetDelay(kDimDelay);
        }
    }
    if (Slots) Slots->padding.left = static_cast<float>(begin);
    timer = 0;
    reset = false;
    // Update does nothing while Root is inactive, so timer stays at 0 during this delay and the
    // scroll starts with the strip in view.
    Invoke(kStripDelay, [this] { ShowStrip(true); });
    return true;
}

void Lottery_OpenChest_UI::ReSetSprites(bool IsAppoint) {
    if (IsAppoint) SetAppointSprite(0);
    else SetPlayerSprite();
    const auto strip = FillStrip(world().random(), static_cast<int>(AllSprites.size()), economy_ui::IsChineseEdition(), prize);
    for (int i = 0; i < LotteryOdds::kStripSlots; ++i) ShowSlot(i, strip[static_cast<std::size_t>(i)]);
}

void Lottery_OpenChest_UI::SetAppointSprite(int index) {
    // Without an appointed prize for this index, the play falls back to an ordinary random draw.
    if (auto appointed = AppointedPrize(index, LotterySkins().NotOwned())) prize = *appointed;
    else SetPlayerSprite();
}

void Lottery_OpenChest_UI::SetPlayerSprite() {
    prize = DrawRandomPrize(world().random(), economy_ui::IsChineseEdition(), LotterySkins().NotOwned());
}

void Lottery_OpenChest_UI::ShowSlot(int slot, int picture) {
    if (slot >= static_cast<int>(AllSlots.size()) || picture < 0 || picture >= static_cast<int>(AllSprites.size())) return;
    const PrizeSprite& p = AllSprites[static_cast<std::size_t>(picture)];
    if (engine::ui::Image* image = AllSlots[static_cast<std::size_t>(slot)].Get()) {
        image->sprite = p.sprite;
        image->color = p.tint;
        // Undoes the growth left by the previous spin. The scale belongs to the slot, the parent
        // of the icon, so frame and label grow along with the picture.
        if (slot == LotteryOdds::kPrizeSlot) image->transform().parent()->SetLocalScale({1, 1, 1});
    }
    economy_ui::SetText(slotLabels[static_cast<std::size_t>(slot)].Get(), p.label);
}

// With begin 0 and end -4000, t = 0.5 gives a Curve of 0.875 and an offset of -3500: most of the
// way is covered in the first half.
int Lottery_OpenChest_UI::OffsetAt(float t) const {
    return static_cast<int>(static_cast<float>(begin) + static_cast<float>(end - begin) * Curve(t));
}

void Lottery_OpenChest_UI::Update() {
    if (!Root || !Root->activeSelf()) return;
    // The clamp makes timer land exactly on NeedTime, so t ends at 1 and the strip rests on end.
    if (timer < NeedTime) timer = std::min(NeedTime, timer + world().time().deltaTime);
    const float t = timer / NeedTime;
    if (Slots) Slots->padding.left = static_cast<float>(OffsetAt(t));
    if (engine::ui::Image* prizeImage = AllSlots.size() > LotteryOdds::kPrizeSlot ? AllSlots[LotteryOdds::kPrizeSlot].Get() : nullptr) {
        // Full size until kGrowFrom, then linear growth up to 1 + (1 - kGrowFrom) * kGrowRate at t
        // = 1.
        const float s = t < kGrowFrom ? 1.0f : 1.0f + (t - kGrowFrom) * kGrowRate;
        prizeImage->transform().parent()->SetLocalScale({s, s, s});
    }
    // Update keeps running while the strip is shown; reset lets the button appear once per spin,
    // and OnEnter clears it for the next.
    if (timer >= NeedTime && !reset) {
        reset = true;
        ShowGetItBtn();
    }
}

void Lottery_OpenChest_UI::ShowGetItBtn() {
    engine::GameObject* button = getItBtn.Get();
    if (!button) return;
    button->SetActive(true);
    button->transform().SetLocalScale({0, 0, 0});
    engine::DoScale(button->transform(), getItBtnScale, kGetItSeconds);
}

void Lottery_OpenChest_UI::OnExit() {
    economy_ui::SetShown(getItBtn.Get(), false);
    // The prize is collected while spinning is still true, so OnEnter refuses a new spin that
    // could replace it first.
    CollectPrize();
    spinning = false;
    if (engine::GameObject* dim = bg1.Get()) {
        if (auto* image = dim->GetComponent<engine::ui::Image>()) image->SetEnabled(false);
        dim->SetActive(false);
    }
    ShowStrip(false);
    // Sent last, so listeners find the strip hidden and the panel ready for another spin.
    EventCenter::Broadcast(GameEvents::CloseOpenChestUI);
}

void Lottery_OpenChest_UI::ShowStrip(bool shown) { economy_ui::SetShown(Root.Get(), shown); }
