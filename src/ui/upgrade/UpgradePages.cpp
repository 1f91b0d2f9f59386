/*
 * Slides two card pages past each other and holds a shared flag while they move. Init records
 * where the pages rest, Show starts the tweens and a timer that clears the flag, and Finish
 * completes whatever still runs. Init must come first, since Show refuses without an owner or a
 * rect on both pages.
 */
#include "ui/upgrade/UpgradePages.h"

#include "match/controller/GameManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace {
engine::ui::RectTransform* RectOf(engine::GameObject* page) {
    return page ? page->GetComponent<engine::ui::RectTransform>() : nullptr;
}
}  // namespace

void UpgradePages::Init(engine::Component& owner, engine::GameObject* first, engine::GameObject* second) {
    owner_ = &owner;
    pages_[0] = first;
    pages_[1] = second;
    for (int i = 0; i < 2; ++i)
        if (engine::ui::RectTransform* rect = RectOf(pages_[i].Get())) rest_[i] = rect->anchoredPosition;
    second_ = second && second->activeSelf();
}

bool UpgradePages::Show(bool second, float slideSeconds) {
    engine::GameObject* leaving = pages_[second ? 0 : 1].Get();
    engine::GameObject* coming = pages_[second ? 1 : 0].Get();
    engine::ui::RectTransform* out = RectOf(leaving);
    engine::ui::RectTransform* in = RectOf(coming);
    if (!out || !in || !owner_ || GameManager::UIIsMove || second == second_) return false;
    second_ = second;
    sliding_ = true;
    GameManager::UIIsMove = true;
    // The owner's timer clears the flag, so its release does not depend on either tween finishing.
    owner_->Invoke(slideSeconds, [this] {
        sliding_ = false;
        GameManager::UIIsMove = false;
    });
    // Going forward from rest places at x = 0, the first page leaves to -1000 and the second
    // starts at +1000; going back swaps the signs.
    const float away = second ? -kTravel : kTravel;
    const engine::Vector2 outRest = rest_[second ? 0 : 1];
    const engine::Vector2 inRest = rest_[second ? 1 : 0];
    // Tweens left on either page would keep writing the position that the new ones animate.
    engine::KillTweensOf(leaving->Id());
    engine::KillTweensOf(coming->Id());
    engine::ui::DoAnchorPos(*out, {outRest.x + away, outRest.y}, slideSeconds)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([page = engine::Handle<engine::GameObject>(leaving)] {
            if (engine::GameObject* g = page.Get()) g->SetActive(false);
        });
    in->anchoredPosition = {inRest.x - away, inRest.y};
    coming->SetActive(true);
    engine::ui::DoAnchorPos(*in, inRest, kComeInSeconds);
    return true;
}

void UpgradePages::Finish() {
    for (auto& page : pages_)
        if (engine::GameObject* g = page.Get()) engine::KillTweensOf(g->Id(), true);
    // Other screens use the same flag, so it is cleared only if this object's slide set it.
    if (sliding_) GameManager::UIIsMove = false;
    sliding_ = false;
}
