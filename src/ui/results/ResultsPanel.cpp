#include "ui/results/ResultsPanel.h"

#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ServiceOverlays.h"
#include "ui/common/TapKeys.h"

void ResultsPanel::OnPause() {
    Hide();
    SetInput(false);
}

void ResultsPanel::OnResume() {
    Show();
    OnEnter();
    SetInput(true);
}

GameManager* ResultsPanel::FindMatch() {
    match_ = world().FindObjectOfType<GameManager>();
    return match_.Get();
}

GameManager* ResultsPanel::currentMatch() const { return match_.Get(); }

void ResultsPanel::SetInput(bool on) {
    if (!canvasGroup_) canvasGroup_ = gameObject().GetComponent<engine::ui::CanvasGroup>();
    if (engine::ui::CanvasGroup* g = canvasGroup_.Get()) g->interactable = on;
}

bool ResultsPanel::PlayerIsKiller() {
    HumanBase* player = GameManager::Player();
    return player && player->IsZombie();
}

void ResultsPanel::ClickOnTapKey(std::string_view path) {
    if (!TapKeyPressed()) return;
    if (engine::ui::CanvasGroup* g = canvasGroup_.Get(); g && !g->interactable) return;
    if (auto* overlays = world().FindObjectOfType<engine::ui::ServiceOverlays>(); overlays && overlays->adShowing()) return;
    engine::Transform* t = transform().Find(path);
    auto* button = t ? t->gameObject().GetComponent<engine::ui::Button>() : nullptr;
    if (button && button->gameObject().activeInHierarchy() && button->IsInteractable()) button->onClick.OnNext();
}
