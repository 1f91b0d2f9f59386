#pragma once
// A headless match with the game's own panel stack installed: the real screen templates are
// spawned and entered as in the window, the ads grant at once (nobody sees the picture), and
// the log is kept for the lines the screens write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/ScreenInfo.h"
#include "progression/levels/LevelSetting.h"
#include "scenario/ScenarioFixture.h"
#include "ui/menu/SceneMainUI.h"
#include "ui/panels/UIPanelManager.h"
#include "ui/services/AdRequests.h"

class ScreensTest : public ::testing::Test {
protected:
    ScreensTest() : game(7) {
        engine::ScreenInfo::SetDrawn(false);
        LevelSetting::Reset();
        UIPanelManager::Install();
        AdRequests::SetReady(true);
        SceneMainUI::IsShow = false;
        engine::log::SetSink([this](std::string_view line) { log.emplace_back(line); });
    }
    ~ScreensTest() override {
        engine::log::SetSink(nullptr);
        PanelStack::SetPanelStack(nullptr);
        engine::ScreenInfo::SetDrawn(true);
        SceneMainUI::IsShow = false;
    }

    // Plays `level` up to its first tap (the HUD and the tap prompt are up).
    void Load(int level) {
        LevelSetting::SetValue(level);
        ASSERT_TRUE(game.LoadLevel(level));
    }
    template <class T>
    T* Panel(const char* name) {
        return dynamic_cast<T*>(UIPanelManager::Instance().GetPanel(name));
    }
    static UIPanelManager& stack() { return UIPanelManager::Instance(); }
    // The main menu spawned in the loaded scene, after its first frame (it opens on the play tab).
    SceneMainUI& SpawnMenu() {
        engine::GameObject* made = game.world.Instantiate(SceneMainUI::kTemplate, nullptr, engine::Vector3::Zero(),
                                                           engine::Quaternion::Identity());
        EXPECT_NE(made, nullptr);
        game.world.Step(HeadlessMatch::kFrame);
        return *made->GetComponent<SceneMainUI>();
    }
    std::vector<std::string> Stack() const {
        return {UIPanelManager::Instance().names().begin(), UIPanelManager::Instance().names().end()};
    }
    int LogCount(const std::string& line) const {
        int n = 0;
        for (const std::string& l : log) n += l == line;
        return n;
    }

    ScenarioMatch game;
    std::vector<std::string> log;
};
