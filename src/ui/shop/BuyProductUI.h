#pragma once
// A gem-pack tile. Once its pack has been bought (its first-purchase bonus is used up) the
// tile shows its plain background and drops the bonus label; while the no-ads flag is 0 it
// shows the badge telling that a purchase removes the advertisements.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/reactive/Subscription.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class BuyProductUI : public engine::Component {
public:
    static constexpr const char* IsBuyKey = "IsBuyKey";

    // ---- editor values ----
    int IsBuyIndex = 0;       // the pack's gem value
    std::string IsBuySprite;  // the background once the bonus is used

    // ---- parts ----
    engine::Handle<engine::ui::Text> coinValue, money;
    engine::Handle<engine::GameObject> noads;
    engine::Handle<engine::ui::Image> bg2;
    engine::Handle<engine::GameObject> bg2Text;
    bool SetIsBuyBool = false;

    void SetIsBuy(int index);
    void ClearADSImage();

    void Awake() override;
    void OnDestroy() override;

private:
    bool listening_ = false;
};
