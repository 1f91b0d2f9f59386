/*
 * Runs a prop button from its stock to its cooldown display. Activation loads the stock, the icon
 * and the key number; a click or the number key then goes through Spend, which tests stock and
 * readiness, uses the prop and stores the remainder. The cover's image type carries the state
 * between methods: Filled lets Update follow the cooldown and hide the cover at 0, while Simple
 * marks an empty stock and makes Update leave the cover alone.
 */
#include "combat/props/PropUI.h"

#include <string>

#include "combat/props/PropsInformation.h"
#include "combat/props/PropsManager.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchPause.h"
#include "platform/input/Input.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void PropUI::Awake() {
    numText = gameObject().GetComponentInChildren<engine::ui::Text>(true);
    if (engine::Transform* mask = transform().Find("ShadowMask")) {
        shadowMask = mask->gameObject().GetComponent<engine::ui::Image>();
        mask->gameObject().SetActive(false);
    }
    button = gameObject().GetComponent<engine::ui::Button>();
    if (button) Own(button->onClick.Subscribe([this] { OnPropUIClick(); }));
}

namespace {

constexpr int kPropKeys = 5;
constexpr float kRunningMatch = 0.01f;

float LeftOf(const engine::GameObject& button) {
    const auto* rect = button.GetComponent<engine::ui::RectTransform>();
    return rect ? rect->anchoredPosition.x : 0;
}

}  // namespace

void PropUI::OnEnable() {
    num = PropsManager::PropNum(propName);
    ShowIcon();
    ShowKey();
    PropIconShow();
}

void PropUI::ShowIcon() {
    engine::Transform* icon = transform().Find("Icon");
    auto* image = icon ? icon->gameObject().GetComponent<engine::ui::Image>() : nullptr;
    if (!image) return;
    // The catalogue's English name names the icon ("Trap" for the trap).
    const std::string_view name = PropsInformation::Split(PropsInformation::EngInformation(propName)).name;
    image->sprite = "Prop/" + std::string(name);
}

void PropUI::PropIconShow() {
    if (numText) numText->text = "x" + std::to_string(num);
    if (!shadowMask) return;
    // With stock left, the type is set but the cover's visibility is not: a cooldown may still be
    // running, and Update hides the cover when it ends.
    if (num > 0) {
        shadowMask->type = engine::ui::ImageType::Filled;
        return;
    }
    shadowMask->type = engine::ui::ImageType::Simple;
    shadowMask->fillAmount = 1;
    ShowMask(true);
}

// Ranks by x position, not by child order: among buttons at -100, 0 and 100, the one at 0 finds
// one to its left and gets 2.
int PropUI::KeyNumber() const {
    const engine::Transform* group = transform().parent();
    if (!group) return 1;
    const float x = LeftOf(gameObject());
    int number = 1;
    for (int i = 0; i < group->childCount(); ++i) {
        const engine::GameObject& other = group->GetChild(i)->gameObject();
        if (&other != &gameObject() && other.GetComponent<PropUI>() && LeftOf(other) < x) ++number;
    }
    return number <= kPropKeys ? number : 0;
}

void PropUI::ShowKey() {
    engine::Transform* key = transform().Find("Key");
    auto* label = key ? key->gameObject().GetComponent<engine::ui::Text>() : nullptr;
    const int number = KeyNumber();
    if (label) label->text = number > 0 ? std::to_string(number) : std::string();
}

namespace {
bool NumberKeyDown() {
    for (int n = 1; n <= 9; ++n)
        if (engine::Input::GetKeyDown(static_cast<engine::Key>(static_cast<int>(engine::Key::Num0) + n))) return true;
    return false;
}
}  // namespace

bool PropUI::KeyPressed() const {
    // The button's number walks its row: only worth it in a frame a number key went down.
    if (!NumberKeyDown()) return false;
    const int number = KeyNumber();
    if (number == 0 || !button || !button->IsInteractable()) return false;
    if (MatchPause::Paused() || GameManager::Speed <= kRunningMatch) return false;
    const auto key = static_cast<engine::Key>(static_cast<int>(engine::Key::Num0) + number);
    return engine::Input::GetKeyDown(key);
}

void PropUI::Update() {
    if (KeyPressed()) OnPropUIClick();
    // maskShown also rules out a null shadowMask, so it has to be tested before the type is read.
    if (!maskShown() || shadowMask->type != engine::ui::ImageType::Filled) return;
    const float ratio = PropsManager::Instance()->GetCdRatio(GameManager::Player(), propName);
    shadowMask->fillAmount = ratio;
    if (ratio <= 0) ShowMask(false);
}

void PropUI::OnPropUIClick() {
    if (!Spend(GameManager::Player(), propName, num)) return;
    if (shadowMask) shadowMask->fillAmount = 1;
    ShowMask(true);
    // Spend has already lowered num by reference: going from 1 to 0 turns the cover Simple and
    // whole, going from 3 to 2 keeps it Filled for the cooldown.
    PropIconShow();
}

bool PropUI::Spend(HumanBase* player, PropType kind, int& stock) {
    // Readiness is checked before the stock drops, because a use during the cooldown is refused
    // silently and would cost a unit for nothing.
    if (stock <= 0 || !player || !PropsManager::Instance()->PropReadyJudge(player, kind)) return false;
    --stock;
    PropsManager::Instance()->UseProp(player, kind);
    PropsManager::SetPropNum(kind, stock);
    return true;
}

// Starts from the stored stock instead of a button's num, so the caller needs no button.
bool PropUI::SpendAndUse(HumanBase* player, PropType kind) {
    int stock = PropsManager::PropNum(kind);
    return Spend(player, kind, stock);
}

bool PropUI::maskShown() const { return shadowMask && shadowMask->gameObject().activeSelf(); }

void PropUI::ShowMask(bool shown) {
    // Switches the object just when its state differs, since a caller may ask for a cover that is
    // already up.
    if (shadowMask && shadowMask->gameObject().activeSelf() != shown) shadowMask->gameObject().SetActive(shown);
}
