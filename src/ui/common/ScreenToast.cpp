/*
 * Shows one short message at a time on an overlay that is made on first use and then kept across
 * scenes. Say logs the line, finds or makes the overlay and passes the line to Show, which starts
 * a countdown that Update runs down before hiding the box.
 */
#include "ui/common/ScreenToast.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "ui/common/Edition.h"

namespace {
// Gives nullptr without a current world or when the template fails; Say then only logs.
ScreenToast* FindOrMake() {
    if (!engine::World::HasCurrent()) return nullptr;
    engine::World& world = engine::World::Current();
    if (ScreenToast* toast = world.FindObjectOfType<ScreenToast>()) return toast;
    engine::GameObject* made = world.Instantiate(ScreenToast::kTemplate, nullptr, {}, engine::Quaternion::Identity());
    if (!made) {
        engine::log::Writef("no toast overlay: %s cannot be made", ScreenToast::kTemplate);
        return nullptr;
    }
    world.MarkPersistent(made);
    return made->GetComponent<ScreenToast>();
}
}  // namespace

void ScreenToast::Say(std::string_view line) {
    // A string_view need not end in a zero byte, so its length is passed along.
    engine::log::Writef("toast: %.*s", static_cast<int>(line.size()), line.data());
    if (ScreenToast* toast = FindOrMake()) toast->Show(line);
}

void ScreenToast::NotEnoughCoins() { Say(Tr("金币不足", "Not enough coins")); }
void ScreenToast::NotEnoughGems() { Say(Tr("钻石不足", "Not enough gems")); }

void ScreenToast::UnlocksAtLevel(int level) {
    Say(IsChineseEdition() ? "第 " + std::to_string(level) + " 关解锁" : "Unlocks at level " + std::to_string(level));
}

void ScreenToast::Show(std::string_view line) {
    if (engine::ui::Text* text = label.Get()) {
        text->text = std::string(line);
        if (engine::Transform* parent = text->transform().parent()) box_ = &parent->gameObject();
    }
    if (engine::GameObject* box = box_.Get()) box->SetActive(true);
    // A new line during a running toast replaces the text and restarts the full time.
    left_ = kSeconds;
}

void ScreenToast::Update() {
    if (left_ <= 0) return;
    // Unscaled time lets the toast expire even while game time is stopped.
    left_ -= world().time().unscaledDeltaTime;
    if (left_ > 0) return;
    if (engine::GameObject* box = box_.Get()) box->SetActive(false);
}
