#pragma once
// One stat row of the upgrade screen: the face of an UpgradeStatRow. It shows the stat's icon,
// name, bonus and tier pips, and the one control the row's state calls for: the level-up
// button with its coin price, the gem button of a breakthrough, the video button (a free
// level, or the Chinese edition's breakthrough) or the maximum-level mark.
#include <array>

#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "progression/upgrades/UpgradeStatRow.h"
#include "platform/core/Component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
struct PlayerData;

class UpgradePlayerDataUI : public engine::Component {
public:
    // The pip images of tiers 1, 2 and 3 (their colours).
    static constexpr std::array<engine::Color, 3> kTierColours = {
        engine::Color{0.35f, 0.85f, 0.45f, 1}, engine::Color{0.3f, 0.6f, 1.0f, 1}, engine::Color{1.0f, 0.75f, 0.15f, 1}};

    UpgradeStatRow row;

    void Awake() override;
    // Shows stat `data` of character `characterIndex`.
    void ChangeTeamData(const PlayerData& data, int characterIndex);
    // Redraws with the coins held now.
    void Redraw();

private:
    void Wire();
    void Draw();
    void OnAdsButton();

    bool wired_ = false;
    engine::Handle<engine::ui::Text> name_, bonus_, price_, gemPrice_;
    std::array<engine::Handle<engine::ui::Image>, 3> rays_;
    engine::Handle<engine::GameObject> levelUp_, gem_, ads_, adsFree_, adsBreak_, levelMax_;
};
