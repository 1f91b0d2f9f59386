/*
 * Lists achievements by matching a fixed set of row objects to the table in AchievementSystem.
 * Awake collects the rows below content, and SortAchievement assigns entries to them on entry and
 * after a claim. Rows are reused in place, so a row may show a different achievement after each
 * sort.
 */
#include "ui/achievements/AchievementUI.h"

#include "foundation/panels/PanelStack.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "progression/achievements/AchievementSystem.h"
#include "ui/achievements/AchievementItem.h"
#include "ui/economy/ScreenKit.h"
#include "ui/panels/UIPanelManager.h"

void AchievementUI::Awake() {
    // A content object set by the data wins; the child lookup is the fallback.
    if (!content) content = economy_ui::Child(*this, "Content");
    economy_ui::OnClick(*this, economy_ui::Part<engine::ui::Button>(*this, "ButtonClose"), [this] { Close(); });
    if (!content) return;
    std::vector<AchievementItem*> rows;
    content->GetComponentsInChildren(rows, true);
    for (AchievementItem* row : rows) {
        row->parentUI = this;
        achievementSlotList.emplace_back(row);
    }
}

// Closing from the list's own button: off the panel stack when it was pushed there.
void AchievementUI::Close() {
    if (UIPanelManager::Instance().TopName() == "AchievementUI") PanelStack::Get().PopPanel();
    else OnExit();
}

void AchievementUI::OnEnter() {
    Show();
    SortAchievement();
}

void AchievementUI::OnExit() { Hide(); }

void AchievementUI::SortAchievement() {
    // Sorting works on a copy, so the order of the system's own table is untouched.
    std::vector<AchievementData> order = AchievementSystem::Instance()->achievementDic;
    // Swaps whenever a later entry is further along: 0.2, 0.9, 0.5 becomes 0.9, 0.2, 0.5 and then
    // 0.9, 0.5, 0.2.
    for (std::size_t i = 0; i < order.size(); ++i)
        for (std::size_t j = i + 1; j < order.size(); ++j)
            if (order[j].CurDegree() > order[i].CurDegree()) std::swap(order[i], order[j]);
    std::vector<engine::Handle<AchievementItem>> kept;
    for (std::size_t i = 0; i < achievementSlotList.size(); ++i) {
        AchievementItem* row = achievementSlotList[i].Get();
        if (!row) continue;
        // The size of kept is also the index of the next entry. With five live rows and three
        // achievements, the first three rows are filled and the last two destroyed.
        if (kept.size() >= order.size()) {
            world().Destroy(&row->gameObject());
            continue;
        }
        row->hasAchievement = true;
        row->achievementData = order[kept.size()].achievementName;
        row->UpdateAchievementUI();
        kept.push_back(achievementSlotList[i]);
    }
    achievementSlotList = std::move(kept);
}
