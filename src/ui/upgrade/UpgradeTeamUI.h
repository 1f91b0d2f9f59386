#pragma once
// The side switch of the upgrade screen: "leftFalse" shows the killers, "RightFalse" the
// survivors. Of the four buttons only the two that match the side are shown ("leftTrue" and
// "RightFalse" while the killers are shown), the active side's caption in `trueColor`.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"

namespace engine::ui {
class Text;
}

class UpgradeTeamUI : public engine::Component {
public:
    engine::Color trueColor{1, 1, 1, 1};
    engine::Color falseColor{0.6f, 0.62f, 0.72f, 1};

    void Start() override;
    void Draw(bool leftTeam);

private:
    engine::Handle<engine::GameObject> leftTrue_, leftFalse_, rightTrue_, rightFalse_;
    engine::Handle<engine::ui::Text> leftText_, rightText_;
};
