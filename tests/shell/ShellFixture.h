#pragma once
// A world for the interface shell's components: fresh in-memory stores, no input, and the
// time scale at 1. What a test changes in statics is put back when it ends (the match-wide
// state and the developer flags by the end of its world).
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "foundation/events/EventCenter.h"
#include "foundation/settings/DebugSettings.h"
#include "foundation/settings/GameSetting.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/services/Http.h"
#include "platform/services/SystemLanguage.h"
#include "platform/store/PreferenceStore.h"
#include "progression/levels/LevelSetting.h"
#include "services/SDKInit.h"

class ShellTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ShellTest() { ResetStatics(); }
    ~ShellTest() override { ResetStatics(); }

    static void ResetStatics() {
        engine::SetPreferenceStore(nullptr);
        engine::SetRecordStore(nullptr);
        GameSetting::Reset();
        LevelSetting::Reset();
        SDKInit::IsDebug = false;
        engine::Input::Reset();
        engine::Input::SetClipboardText("");
        engine::Input::BeginFrame();
        engine::SetHttp(nullptr);
        engine::ClearSystemLanguage();
        engine::application::ClearQuitRequest();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Input::BeginFrame();
            world.Step(kFrame);
        }
    }
    // Steps whole frames for `seconds` of real time.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    // A press and release at the centre of the screen within one frame.
    void Tap() {
        engine::Input::BeginFrame();
        engine::Input::PointerDown({640, 360});
        engine::Input::PointerUp({640, 360});
        world.Step(kFrame);
    }

    engine::World world{1};
};
