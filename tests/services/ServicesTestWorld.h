/*
 * Gives each services test its own world and a clean set of the process-wide services, and clears
 * them again afterwards. The constructor resets the statics, sets up the local ads, and ties the
 * clock and the log to members of the fixture. A test changes any settings it needs first, then
 * calls StartServices and moves time on with RunSeconds. The accessors and counters read back what
 * the global services recorded.
 */
#pragma once
// A world with the services' backends fresh for each test: in-memory stores, a local ad
// service with its stand-ins of every kind, an analytics log kept in memory, a fixed clock, and the log captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/events/EventCenter.h"
#include "foundation/panels/PanelStack.h"
#include "foundation/settings/Clock.h"
#include "foundation/settings/GameSetting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/services/NetworkReachability.h"
#include "platform/services/Notifications.h"
#include "platform/services/Purchases.h"
#include "platform/store/PreferenceStore.h"
#include "services/SDKInit.h"
#include "support/LocalAds.h"

// Called from both the constructor and the destructor, so a test neither inherits state nor leaves
// any behind.
inline void ResetServiceStatics() {
    PanelStack::SetPanelStack(nullptr);
    PanelStack::Recording().Clear();
    engine::SetPreferenceStore(nullptr);
    engine::SetRecordStore(nullptr);
    GameSetting::Reset();
    SDKInit::ResetForTests();
    engine::SetAds(nullptr);
    engine::SetAnalytics(nullptr);
    engine::SetPurchases(nullptr);
    engine::SetNotifications(nullptr);
    engine::SetNetworkReachability(nullptr);
    engine::SetAdPresenter(nullptr);
    engine::SetPurchaseConfirmer(nullptr);
    LocalClock::SetNow(nullptr);
}

class ServicesTestWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The reset must come first, since it also clears the clock that is set just below.
    ServicesTestWorld() {
        ResetServiceStatics();
        testsupport::UseLocalAdStandIns();
        // Reads the member at each call, so a test moves the clock by assigning to now.
        LocalClock::SetNow([this] { return now; });
        engine::log::SetSink([this](std::string_view line) { log.emplace_back(line); });
    }
    // The log sink and the clock hold this, so both are detached before the members they use are
    // destroyed.
    ~ServicesTestWorld() override {
        engine::log::SetSink(nullptr);
        ResetServiceStatics();
    }

    // Makes the services as the start-up scene does, and runs their first frame.
    SDKInit& StartServices() {
        engine::GameObject* holder = world.CreateObject("SDKInit");
        sdk = holder->AddComponent<SDKInit>();
        world.MarkPersistent(holder);
        world.Step(kFrame);
        return *sdk;
    }
    void RunSeconds(float seconds) {
        // Counts frames, not world time, so it steps on just the same when the time scale is 0.
        for (float t = 0; t < seconds; t += kFrame) world.Step(kFrame);
    }

    // A cast to a reference throws std::bad_cast if another kind of ad service is installed.
    engine::LocalAdService& ads() { return dynamic_cast<engine::LocalAdService&>(engine::Ads()); }
    engine::AnalyticsLog& analytics() { return dynamic_cast<engine::AnalyticsLog&>(engine::Analytics()); }
    engine::IPreferenceStore& prefs() { return engine::Preferences(); }

    bool Logged(std::string_view text) const {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    // A plain substring search in the logged text, so the quotes and the field order in the
    // argument must match the line.
    int CountEvents(std::string_view eventAndLabel) const {
        return static_cast<int>(std::count_if(analytics_lines().begin(), analytics_lines().end(),
                                              [&](const std::string& l) { return l.find(eventAndLabel) != std::string::npos; }));
    }
    // Returns a reference so that begin and end in CountEvents belong to one container; two copies
    // would give unrelated iterators.
    const std::deque<std::string>& analytics_lines() const {
        return dynamic_cast<const engine::AnalyticsLog&>(engine::Analytics()).lines();
    }

    DateTime now = MakeDateTime(2026, 12, 24, 10, 0, 0);
    std::vector<std::string> log;
    engine::World world{7};
    SDKInit* sdk = nullptr;
};
