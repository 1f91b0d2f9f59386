#pragma once
// One line of text at the top of the window: the level, then what the match is waiting for
// ("tap to play"), the clock while it runs, and the result.
#include <string>

#include "platform/core/Handle.h"

namespace engine {
class World;
namespace ui {
class Text;
}
}  // namespace engine
class ZombieShowTimer;

class StatusLine {
public:
    StatusLine(engine::World& world, int level);
    // Rewrites the text only when what it says changes (a text re-lays out when it changes).
    void Refresh();

private:
    engine::Handle<engine::ui::Text> text_;
    engine::Handle<ZombieShowTimer> reveal_;  // the level's clock, found once
    int level_;
    int shownSecond_ = -1;
    int shownPhase_ = -1;
};
