#include "ui/tutorial/MainGuide.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/schedule/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "ui/menu/SceneMainUI.h"

namespace {

engine::GameObject* Child(engine::Transform& of, const char* name) {
    engine::Transform* child = of.Find(name);
    return child ? &child->gameObject() : nullptr;
}

// The centre of a laid-out rectangle on screen.
engine::Vector2 ScreenCentre(const engine::ui::RectTransform& rect) {
    const engine::Vector2* c = rect.ScreenCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

}  // namespace

void MainGuide::Awake() {
    indexWatch_ = index.Subscribe([this](const int& step) { ChangeIndex(step); });
    if (Root.IsEmpty()) Root = Child(transform(), "Root");
    if (bg.IsEmpty()) bg = Child(transform(), "bg");
    if (HandRoot.IsEmpty()) HandRoot = Child(transform(), "HandRoot");
    if (!HandRoot.IsEmpty()) hand_ = Child(HandRoot->transform(), "hand");
    if (circle.IsEmpty() && !hand_.IsEmpty()) circle = Child(hand_->transform(), "circle");
    StartPointerLoops();
    TargetParents.clear();
    TargetSiblingIndex.clear();
    for (const auto& target : Targets) {
        engine::Transform* t = target.IsEmpty() ? nullptr : &target->transform();
        TargetParents.emplace_back(t && t->parent() ? &t->parent()->gameObject() : nullptr);
        TargetSiblingIndex.push_back(t ? t->GetSiblingIndex() : 0);
    }
}

void MainGuide::StartPointerLoops() {
    if (!hand_.IsEmpty()) {
        engine::ui::RectTransform& rect = engine::ui::EnsureRect(*hand_);
        engine::ui::DoAnchorPos(rect, {rect.anchoredPosition.x, -35}, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (!circle.IsEmpty())
        engine::DoScale(circle->transform(), {2.5f, 2.5f, 2.5f}, 0.5f)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void MainGuide::Start() { SetActive(false); }

void MainGuide::SetActive(bool flag) {
    if (!bg.IsEmpty()) bg->SetActive(flag);
    if (!HandRoot.IsEmpty()) HandRoot->SetActive(flag);
}

void MainGuide::OnEnter() {
    SetActive(true);
    if (SceneMainUI* menu = SceneMainUI::Instance()) menu->index.SetValue(kMenuTab);
    clickActions_.clear();
    for (const auto& target : Targets) {
        if (target.IsEmpty()) continue;
        clickActions_.push_back(target->onClick.Subscribe([this] { index.SetValue(index.Value() + 1); }));
    }
    index.SetValue(0);
}

void MainGuide::OnExit() {
    clickActions_.clear();
    SetActive(false);
}

void MainGuide::PutTargetsBack() {
    for (std::size_t i = 0; i < Targets.size() && i < TargetParents.size(); ++i) {
        if (Targets[i].IsEmpty() || TargetParents[i].IsEmpty()) continue;
        engine::Transform& t = Targets[i]->transform();
        engine::Transform* home = &TargetParents[i]->transform();
        if (t.parent() != home) t.SetParent(home, true);
        t.SetSiblingIndex(TargetSiblingIndex[i]);
    }
}

void MainGuide::ChangeIndex(int step) {
    if (step < 0) return;
    PutTargetsBack();
    if (step >= static_cast<int>(Targets.size())) {
        OnExit();
        return;
    }
    if (Targets[step].IsEmpty()) return;
    engine::Transform& target = Targets[step]->transform();
    target.gameObject().SetActive(true);
    if (!Root.IsEmpty()) target.SetParent(&Root->transform(), true);
    PointAt(target, step == kPointDownStep);
}

void MainGuide::PointAt(engine::Transform& target, bool fromAbove) {
    if (HandRoot.IsEmpty()) return;
    engine::ui::RectTransform& hand = engine::ui::EnsureRect(*HandRoot);
    engine::KillTweensOf(HandRoot->Id());
    engine::Transform* handParent = HandRoot->transform().parent();
    auto* targetRect = target.gameObject().GetComponent<engine::ui::RectTransform>();
    auto* parentRect = handParent ? handParent->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    engine::Vector2 to;
    if (!targetRect || !parentRect || !parentRect->ScreenToLocal(ScreenCentre(*targetRect), to)) return;
    if (fromAbove) {
        to.y -= targetRect->size().y * kPointDownLift;  // canvas y runs down
        engine::DoRotate(HandRoot->transform(), {0, 0, 180}, kPointDownSeconds);
    }
    engine::ui::DoAnchorPos(hand, to, kPointerMoveSeconds);
}
