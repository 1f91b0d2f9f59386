/*
 * Places characters by drawing child indices at random and drawing again when an index is already
 * taken. The player draws before the agents, so when points run short it is agents that keep their
 * authored place.
 */
#include "match/level_objects/PlayerRandomPos.h"

#include <algorithm>

#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"

namespace {

// A linear search, run again for each redraw; the list never holds more entries than there are
// points.
bool Used(const std::vector<int>& used, int index) {
    return std::find(used.begin(), used.end(), index) != used.end();
}

}  // namespace

void PlayerRandomPos::Start() {
    posList.clear();
    for (engine::Transform* child : transform().children()) posList.push_back(child->position());
    indexList.clear();
    const int count = static_cast<int>(posList.size());
    engine::Random& random = world().random();
    if (count > 0) {
        if (HumanBase* player = GameManager::Player()) {
            int index = random.Range(0, count);
            indexList.push_back(index);
            player->transform().SetPosition(posList[static_cast<std::size_t>(index)]);
        }
        if (ais) {
            std::vector<engine::NavAgent*> agents;
            ais->GetComponentsInChildren<engine::NavAgent>(agents);
            for (engine::NavAgent* agent : agents) {
                // This test keeps the redraw loop below finite, since no draw could succeed once
                // every index is taken. With 3 points, a player and 4 agents, the player and two
                // agents are placed and the other two are logged.
                if (static_cast<int>(indexList.size()) >= count) {
                    engine::log::Writef("%s: %d start points for more characters; %s stays put",
                                        gameObject().name.c_str(), count, agent->gameObject().name.c_str());
                    continue;
                }
                int index = random.Range(0, count);
                while (Used(indexList, index)) index = random.Range(0, count);
                indexList.push_back(index);
                agent->transform().SetPosition(posList[static_cast<std::size_t>(index)]);
            }
        }
    }
    world().Destroy(&gameObject());
}
