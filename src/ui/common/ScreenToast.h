#pragma once
// A short line over every screen that says why a press did nothing ("第 7 关解锁", "金币不足")
// or what a free reward was. It shows for kSeconds of real time (a paused match or a stopped
// time scale do not keep it up) and each line is also logged ("toast: 金币不足"). The first
// line makes the overlay from its template; it then lives as long as the game.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine::ui {
class Text;
}

class ScreenToast : public engine::Component {
public:
    static constexpr const char* kTemplate = "ui/Toast";
    static constexpr float kSeconds = 2.0f;

    // Shows `line` at once in place of any line still up.
    static void Say(std::string_view line);
    // The edition's text of "not enough coins" (or gems, in the international shop).
    static void NotEnoughCoins();
    static void NotEnoughGems();
    // "第 N 关解锁" / "Unlocks at level N".
    static void UnlocksAtLevel(int level);

    engine::Handle<engine::ui::Text> label;  // the child "Box/Label"

    void Update() override;

private:
    void Show(std::string_view line);

    engine::Handle<engine::GameObject> box_;
    float left_ = 0;
};
