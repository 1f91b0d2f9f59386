// The HUD's arrows at the screen's edge: a survivor is pointed at the switches still needed
// while they are off screen, at the edge they lie beyond; a killer at the survivors its cone
// sees.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ScreensFixture.h"
#include "combat/props/ScreenEdgeHint.h"
#include "match/level_objects/ButtonGroup.h"
#include "match/level_objects/ButtonProp.h"
#include "match/level_objects/Door.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "ui/hud/GoalArrows.h"

namespace {

class GoalArrowsTest : public ScreensTest {
protected:
    // Level 2 with the player on `killer`'s side, once the clock runs.
    GoalArrows& Running(bool killer) {
        ForcePlayerSide(killer);
        Load(2);
        game.Tap();
        EXPECT_TRUE(game.RunUntil([this] { return GameManager::Speed > 0.5f && game.reveal().GameTimer.timer > 0.5f; }, 10));
        auto* arrows = game.world.FindObjectOfType<GoalArrows>();
        EXPECT_NE(arrows, nullptr);
        return *arrows;
    }
    // Screen point (pixels, y up) of a place of the level.
    engine::Vector3 OnScreen(engine::Vector3 at) {
        return ScreenEdgeHint::ViewCamera(game.world)->WorldToScreenPoint(at);
    }
    bool OffScreen(engine::Vector3 at) {
        const engine::Vector3 p = OnScreen(at);
        return p.z < 0 || p.x < 0 || p.y < 0 || p.x > engine::ScreenInfo::width() || p.y > engine::ScreenInfo::height();
    }
    std::vector<ButtonProp*> Switches() const {
        std::vector<ButtonProp*> all;
        for (Door* d : game.controller().doors())
            for (ButtonProp* b : d->groups->bounds())
                if (std::find(all.begin(), all.end(), b) == all.end()) all.push_back(b);
        return all;
    }
};

TEST_F(GoalArrowsTest, ASurvivorIsPointedAtEachSwitchOffScreenAtTheEdgeItLiesBeyond) {
    GoalArrows& arrows = Running(false);
    const std::vector<ButtonProp*> switches = Switches();
    ASSERT_EQ(switches.size(), 3u);
    int off = 0;
    for (ButtonProp* b : switches) off += OffScreen(b->transform().position());
    ASSERT_GT(off, 0) << "the start room shows no switch";
    EXPECT_EQ(arrows.shownCount(), off);
    // A switch below the screen's bottom (y < 0) has its arrow on the lower half of the
    // interface, whose y runs down.
    for (int i = 0; i < arrows.shownCount(); ++i) {
        const engine::GameObject* marker = arrows.arrow(i).marker();
        ASSERT_NE(marker, nullptr);
        const float y = marker->GetComponent<engine::ui::RectTransform>()->anchoredPosition.y;
        EXPECT_GE(y, 0);
        EXPECT_LE(y, engine::ScreenInfo::height());
    }
    bool belowChecked = false;
    for (ButtonProp* b : switches) {
        const engine::Vector3 p = OnScreen(b->transform().position());
        if (p.z < 0 || p.y >= 0) continue;
        for (int i = 0; i < arrows.shownCount(); ++i) {
            const float y = arrows.arrow(i).marker()->GetComponent<engine::ui::RectTransform>()->anchoredPosition.y;
            const float x = arrows.arrow(i).marker()->GetComponent<engine::ui::RectTransform>()->anchoredPosition.x;
            if (std::abs(x - std::clamp(p.x, 0.f, static_cast<float>(engine::ScreenInfo::width()))) > 70) continue;
            EXPECT_GT(y, engine::ScreenInfo::height() * 0.5f) << "at the bottom edge";
            belowChecked = true;
        }
    }
    EXPECT_TRUE(belowChecked) << "level 2's start shows a switch below the screen";

    // A pressed switch needs no arrow any more.
    ButtonProp* pressed = nullptr;
    for (ButtonProp* b : switches)
        if (OffScreen(b->transform().position())) pressed = b;
    ASSERT_NE(pressed, nullptr);
    pressed->PlayAction(GameManager::Player());
    game.RunFrames(2);
    EXPECT_EQ(arrows.shownCount(), off - 1);
}

TEST_F(GoalArrowsTest, AKillerIsPointedOnlyAtTheSurvivorsItsConeSees) {
    GoalArrows& arrows = Running(true);
    ASSERT_TRUE(GameManager::Player()->IsZombie());
    std::vector<HumanBase*> survivors;
    for (HumanBase* h : game.controller().humanBases)
        if (h->IsHuman()) survivors.push_back(h);
    ASSERT_FALSE(survivors.empty());
    for (HumanBase* h : survivors) h->BeDiscovered = false;
    game.world.Step(HeadlessMatch::kFrame);
    // The cone may see someone again in that frame; count what it sees off screen.
    auto seenOffScreen = [&] {
        int n = 0;
        for (HumanBase* h : survivors) n += h->BeDiscovered && !h->IsDead && OffScreen(h->Position());
        return n;
    };
    EXPECT_EQ(arrows.shownCount(), seenOffScreen());
    HumanBase* far = nullptr;
    for (HumanBase* h : survivors)
        if (OffScreen(h->Position()) && !h->IsDead) far = h;
    ASSERT_NE(far, nullptr) << "some survivor starts off screen";
    const int before = arrows.shownCount();
    far->BeDiscovered = true;
    arrows.LateUpdate();
    EXPECT_EQ(arrows.shownCount(), before + (seenOffScreen() > before ? 1 : 0));
    EXPECT_GE(arrows.shownCount(), 1);
}

}  // namespace
