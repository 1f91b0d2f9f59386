/*
 * Asks for a star rating when the player's level reaches kAskAtLevel and leads high ratings to the
 * store listing. Awake finds the parts, wires the buttons and subscribes to the level, whose event
 * calls OnEnter. A star click then sets openUrl and unlocks the send button, and send, not now and
 * never all end in ClosePopup, which destroys the object. The hasPopup_ property keeps the
 * question from being asked twice.
 */
#include "ui/popups/StarsPopup.h"

#include <charconv>

#include "foundation/settings/KeyCatalogue.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/schedule/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/levels/LevelSetting.h"
#include "ui/matchmaking/OnlineRoom.h"
#include "ui/common/Edition.h"
#include "ui/common/ScreenParts.h"
#include "ui/popups/RateGame.h"

// Reads the number after the last underscore: star_3 gives 3, while star, star_, star_3a and
// star_-1 all give -1.
int StarIndexOf(std::string_view starName) {
    const std::size_t mark = starName.rfind('_');
    if (mark == std::string_view::npos || mark + 1 >= starName.size()) return -1;
    const std::string_view digits = starName.substr(mark + 1);
    int index = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc() || end != digits.data() + digits.size() || index < 0) return -1;
    return index;
}

void StarsPopup::Awake() {
    image = gameObject().GetComponent<engine::ui::Image>();
    if (transform().childCount() > 0) child = &transform().GetChild(0)->gameObject();
    starsHolder = screen::Child(*this, "child/starsHolder");
    send = screen::Part<engine::ui::Button>(*this, "child/send");
    mainText = screen::Part<engine::ui::Text>(*this, "child/mainText");
    screen::WireButton(*this, "child/send", [this] { SendButtonClick(); });
    screen::WireButton(*this, "child/notNow", [this] { NotNowButton(); });
    screen::WireButton(*this, "child/never", [this] { NeverButton(); });
    if (!starsHolder.IsEmpty())
        for (engine::Transform* star : starsHolder->transform().children()) {
            // The click handler keeps a handle instead of a pointer, so a star that is gone
            // arrives as null and StarClicked ignores it.
            engine::Handle<engine::GameObject> handle(&star->gameObject());
            if (auto* button = star->gameObject().GetComponent<engine::ui::Button>())
                Own(button->onClick.Subscribe([this, handle] { StarClicked(handle.Get()); }));
        }
    // Hiding comes before the subscription: should that call back at once with a stored level, a
    // later Hide() would close the popup just opened. hasPopup_ must exist by then too, since the
    // callback reads it.
    Hide();
    hasPopup_ = std::make_unique<IntProperty>(std::string(PrefKeys::hasPopup.name), PrefKeys::hasPopup.defaultValue);
    Own(LevelSetting::Level().Property.Subscribe([this](int level) {
        // Joining an online room plays the host's level: that is no step of the player's own.
        if (level != kAskAtLevel || hasPopup_->Value() != 0 || RateGame::WillNeverShow() || online_room::Active()) return;
        // Set before the popup appears, so it counts as asked even if the player never answers.
        hasPopup_->SetValue(1);
        OnEnter();
    }));
}

bool StarsPopup::IsUp() {
    if (!engine::World::HasCurrent()) return false;
    const StarsPopup* popup = engine::World::Current().FindObjectOfType<StarsPopup>();
    return popup && popup->IsShown() && !popup->IsDestroying();
}

void StarsPopup::OnEnter() {
    KeepOnTop();
    Show();
    if (image) image->SetEnabled(true);
    ResetStars();
    if (!child.IsEmpty()) {
        child->SetActive(true);
        // An earlier growth tween would go on writing the scale, so it is stopped before x and y
        // restart at 0 and grow to 1.
        engine::KillTweensOf(child->Id());
        child->transform().SetLocalScale({0, 0, 1});
        engine::DoScale(child->transform(), {1, 1, 1}, kGrowSeconds);
    }
}

// Over the tab screens that share its canvas, also those made after it (at start-up the popup
// of a stored level 5 comes before the menu's first tab).
void StarsPopup::KeepOnTop() {
    // Update calls this each frame, so the popup moves only when it is not last already: among 4
    // siblings, index 3 passes because 3 + 1 equals 4.
    const engine::Transform* parent = transform().parent();
    if (parent && transform().GetSiblingIndex() + 1 != parent->childCount()) transform().SetAsLastSibling();
}

void StarsPopup::Update() {
    if (IsShown()) KeepOnTop();
}

// Puts out each star's mark, its first child, and locks the send button until a star is chosen.
void StarsPopup::ResetStars() {
    openUrl = false;
    if (send) send->interactable = false;
    if (starsHolder.IsEmpty()) return;
    for (engine::Transform* star : starsHolder->transform().children())
        if (star->childCount() > 0) star->GetChild(0)->gameObject().SetActive(false);
}

void StarsPopup::StarClicked(engine::GameObject* star) {
    if (!star || starsHolder.IsEmpty()) return;
    const int index = StarIndexOf(star->name);
    if (index < 0) return;
    // Star indexes count from 0. With a threshold of 4, index 3 is the fourth star and opens the
    // listing, since 3 + 1 >= 4; index 2 does not.
    openUrl = index + 1 >= RateGame::minStarsToSend();
    for (engine::Transform* other : starsHolder->transform().children()) {
        if (other->childCount() == 0) continue;
        const int i = StarIndexOf(other->gameObject().name);
        // Lights the clicked star and those before it; a star whose name holds no valid index
        // stays dark.
        other->GetChild(0)->gameObject().SetActive(i >= 0 && i <= index);
    }
    if (send) send->interactable = true;
}

// A low rating closes the popup and sets "never" just as a high one does; only the store listing
// depends on openUrl.
void StarsPopup::SendButtonClick() {
    ClosePopup();
    RateGame::NeverShowAgain();
    if (openUrl) RateGame::OpenStoreListing();
}

// Leaves "never" unset, yet hasPopup_ is already 1, so the level event does not ask again.
void StarsPopup::NotNowButton() { ClosePopup(); }

void StarsPopup::NeverButton() {
    ClosePopup();
    RateGame::NeverShowAgain();
}

void StarsPopup::CloseEvent() { RateGame::NoteClosed(); }

void StarsPopup::ClosePopup() {
    CloseEvent();
    Hide();
    world().Destroy(&gameObject());
}
