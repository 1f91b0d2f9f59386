#pragma once
// The achievements list (international edition): one row per achievement still in the
// table, the furthest along first; rows leave as their ladders are completed.
#include <vector>

#include "platform/core/Handle.h"
#include "ui/panels/BasePanel.h"

namespace engine {
class GameObject;
}
class AchievementItem;

class AchievementUI : public BasePanel {
public:
    // ---- editor values ----
    engine::Handle<engine::GameObject> content;

    std::vector<engine::Handle<AchievementItem>> achievementSlotList;

    void SortAchievement();

    void Awake() override;
    void OnEnter() override;
    void OnExit() override;
    void OnPause() override {}
    void OnResume() override {}

private:
    void Close();
};
