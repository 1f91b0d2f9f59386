#pragma once
// Small arrows at the screen's edge that point at what the player must reach while it is off
// screen: for a survivor, the switches the exits still need and any exit already open; for a
// killer, the survivors its cone sees. Each arrow is a screen-edge marker (ScreenEdgeHint),
// tinted by what it points at: yellow a switch, green an exit, red a survivor.
//
// Lives on the HUD panel; the arrows show while the HUD's content does (not faded out), the
// menu is hidden and the match is not paused. An arrow that appears or goes is a log line ("goal-arrow: ...").
#include <array>

#include "combat/props/ScreenEdgeHint.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class ButtonProp;
class GameManager;
class HumanBase;

enum class GoalKind : unsigned char { Switch, Exit, Survivor };

class GoalArrows : public engine::Component {
public:
    static constexpr const char* kTemplate = "Templates/GoalArrow";
    static constexpr int kMaxArrows = 8;
    static constexpr int kMaxPressed = 32;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // How many arrows show now.
    int shownCount() const;
    const ScreenEdgeHint& arrow(int i) const { return arrows_[static_cast<std::size_t>(i)]; }

    void ListenerDoor(HumanBase* presser, ButtonProp* button);

private:
    struct Target {
        engine::Vector3 at;
        GoalKind goal = GoalKind::Switch;
        const engine::GameObject* object = nullptr;
    };

    bool Visible() const;
    void Follow(GameManager* match);
    int CollectForSurvivor(GameManager& match, std::array<Target, kMaxArrows>& out) const;
    int CollectForKiller(GameManager& match, std::array<Target, kMaxArrows>& out) const;
    bool Pressed(const ButtonProp* button) const;
    void Place(int slot, const Target& target);
    void PointAt(engine::GameObject& marker, engine::Vector3 goal);
    void HideFrom(int slot);
    void MakeArrows();

    std::array<ScreenEdgeHint, kMaxArrows> arrows_;
    std::array<const engine::GameObject*, kMaxArrows> pointingAt_{};
    std::array<const ButtonProp*, kMaxPressed> pressed_{};
    int pressedCount_ = 0;
    engine::Handle<GameManager> match_;
    bool made_ = false;
};
