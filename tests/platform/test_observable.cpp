// The rules of observable values and click streams.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/reactive/Observable.h"

using engine::ReactiveProperty;
using engine::Subject;
using engine::Subscription;

// Checks when observers of a ReactiveProperty and a Subject are called, and when they stop. A
// property holds a value: subscribing calls the observer at once, and SetValue calls it again if
// the value differs. A Subject holds none and calls its observers on OnNext. Subscribe hands back
// a Subscription that ends the observation when it is disposed or destroyed, so a test keeps it in
// a variable or passes it on with Forever or AddTo.
TEST(ReactiveProperty, NotifiesOnlyRealChangesInSubscriptionOrder) {
    ReactiveProperty<int> p;
    std::vector<std::string> calls;
    auto a = p.Subscribe([&](const int& v) { calls.push_back("a" + std::to_string(v)); });
    auto b = p.Subscribe([&](const int& v) { calls.push_back("b" + std::to_string(v)); });
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "b0"}));  // at once, with the current value
    calls.clear();
    p.SetValue(0);
    EXPECT_TRUE(calls.empty());
    p.SetValue(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"a5", "b5"}));
}

TEST(ReactiveProperty, ValueIsStoredBeforeObserversRun) {
    ReactiveProperty<std::string> p;
    std::string seen;
    // The returned Subscription is a temporary: without Forever the observer would be gone before
    // SetValue.
    p.Subscribe([&](const std::string&) { seen = p.Value(); }).Forever();
    p.SetValue("名字");
    EXPECT_EQ(seen, "名字");
}

TEST(ReactiveProperty, SkipFirstNotifications) {
    ReactiveProperty<int> p(7);
    std::vector<int> seen;
    auto s = p.Skip(1).Subscribe([&](const int& v) { seen.push_back(v); });
    EXPECT_TRUE(seen.empty());  // the immediate call is the one skipped
    p.SetValue(8);
    p.SetValue(9);
    EXPECT_EQ(seen, (std::vector<int>{8, 9}));
}

TEST(ReactiveProperty, SubscriptionEndsWhenItGoes) {
    ReactiveProperty<int> p;
    int calls = 0;
    {
        auto s = p.Subscribe([&](const int&) { ++calls; });
        p.SetValue(1);
    }
    p.SetValue(2);
    // One call comes from subscribing, with 0, and one from SetValue(1); SetValue(2) finds no
    // observer.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(p.ObserverCount(), 0u);
}

TEST(ReactiveProperty, SubscriptionOutlivingItsPropertyIsHarmless) {
    Subscription s;
    {
        ReactiveProperty<int> p;
        s = p.Subscribe([](const int&) {});
    }
    s.Dispose();
    EXPECT_FALSE(s.Active());
}

TEST(ReactiveProperty, UnsubscribeDuringNotification) {
    ReactiveProperty<int> p;
    Subscription second;
    int secondCalls = 0;
    // Runs before the second observer and drops it in the middle of the round. `second` is
    // captured by reference because it is assigned on the next line.
    auto first = p.Skip(1).Subscribe([&](const int&) { second.Dispose(); });
    second = p.Skip(1).Subscribe([&](const int&) { ++secondCalls; });
    p.SetValue(1);
    EXPECT_EQ(secondCalls, 0);
}

TEST(Subject, ClickStreamBoundToComponentLifetime) {
    engine::World world;
    Subject<> clicks;
    int count = 0;
    auto* g = world.CreateObject("Screen");
    struct Screen : engine::Component {};
    auto* screen = g->AddComponent<Screen>();
    // Ties the observer to the component, so destroying the object ends it.
    clicks.Subscribe([&] { ++count; }).AddTo(*screen);
    clicks.OnNext();
    world.Destroy(g);
    world.Step(1 / 60.f);
    clicks.OnNext();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(clicks.ObserverCount(), 0u);
}

TEST(Subject, ObserversSubscribingWhileCalledAreSafeAndWaitForTheNextNotification) {
    Subject<> clicks;
    std::vector<Subscription> added;
    int late = 0;
    int a = 0, b = 0;
    // Small captures (stored inside the std::function): the running one must not move.
    auto sub = clicks.Subscribe([&a, &b, &added, &clicks, &late] {
        ++a;
        for (int i = 0; i < 8; ++i) added.push_back(clicks.Subscribe([&late] { ++late; }));
        ++b;
    });
    clicks.OnNext();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(late, 0);
    // Drops the eight late observers, so the next OnNext has none of them to call.
    added.clear();
    sub.Dispose();
    clicks.OnNext();
    EXPECT_EQ(late, 0);
}
