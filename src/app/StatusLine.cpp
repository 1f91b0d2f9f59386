/*
 * Shows one line of text at the bottom of the screen with the level and the state of the match.
 * The constructor builds the canvas and text once; Refresh then derives the phase from the
 * controller's static fields and the seconds from the reveal timer, and rewrites the text only
 * when one of them changes.
 */
#include "app/StatusLine.h"

#include <cstdio>

#include "app/HeadlessMatch.h"
#include "match/controller/GameManager.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
enum Phase { kWaitingForTap, kPlaying, kWon, kLost };

// A result outranks everything else, and a win outranks a death. Low speed means waiting only
// until there is a zombie; after that it counts as playing.
Phase PhaseOf() {
    if (GameManager::isWin) return kWon;
    if (GameManager::isDead) return kLost;
    return GameManager::Speed < 0.01f && !ZombieShowTimer::HasZombie ? kWaitingForTap : kPlaying;
}

// Rounds up, so 12.3 seconds left shows 13 and exactly 12 shows 12. Zero when the timer is missing
// or has run out.
int ClockSecondsLeft(const ZombieShowTimer* reveal) {
    if (!reveal) return 0;
    float left = reveal->GameTimer.DurationTime - reveal->GameTimer.timer;
    return left > 0 ? static_cast<int>(left + 0.999f) : 0;
}
}  // namespace

StatusLine::StatusLine(engine::World& world, int level)
    : reveal_(world.FindObjectOfType<ZombieShowTimer>()), level_(level) {
    engine::GameObject* canvas = world.CreateObject("StatusCanvas");
    canvas->AddComponent<engine::ui::Canvas>()->sortingOrder = 100;
    engine::GameObject* line = world.CreateObject("StatusLine", &canvas->transform());
    engine::ui::RectTransform& rect = engine::ui::EnsureRect(*line);
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    // Relative to the stretched anchors: 40 units narrower than the canvas, 20 on each side, and
    // 56 high.
    rect.sizeDelta = {-40, 56};
    rect.anchoredPosition = {0, 16};
    auto* text = line->AddComponent<engine::ui::Text>();
    text->fontSize = 36;
    text->alignment = engine::ui::TextAnchor::UpperCenter;
    text_ = text;
}

void StatusLine::Refresh() {
    engine::ui::Text* text = text_.Get();
    if (!text) return;
    const Phase phase = PhaseOf();
    // Outside play the second is fixed at -1, so a running timer cannot trigger a rewrite.
    const int second = phase == kPlaying ? ClockSecondsLeft(reveal_.Get()) : -1;
    if (phase == shownPhase_ && second == shownSecond_) return;
    shownPhase_ = phase;
    shownSecond_ = second;
    char line[96];
    switch (phase) {
        case kWaitingForTap: std::snprintf(line, sizeof line, "第 %d 关 · 点击开始", level_); break;
        case kPlaying: std::snprintf(line, sizeof line, "第 %d 关 · 剩余 %d 秒", level_, second); break;
        case kWon: std::snprintf(line, sizeof line, "第 %d 关 · 胜利！点击再玩一次", level_); break;
        case kLost: std::snprintf(line, sizeof line, "第 %d 关 · 失败 · 点击再玩一次", level_); break;
    }
    text->text = line;
}
