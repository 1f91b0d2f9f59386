/*
 * Drives the process-wide EventCenter through its static calls and compares the exact sequence of
 * strings that its listeners append to a log. A typical case registers callbacks under a name,
 * broadcasts arguments to that name, then checks the log and often the listener count. Recorders,
 * free functions and the reentrant listeners write into the fixture's single log, so call order
 * across receivers shows up in one vector comparison. The first cases pin down how names,
 * signatures and callbacks are matched. The later ones change the table from inside a running
 * listener, where the broadcast in progress must carry on with the list it started with.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"

namespace {

// Checked at compile time: a handler for std::logic_error also catches the signature mismatch
// error.
static_assert(std::is_base_of_v<std::logic_error, InvalidCastError>);

// Empty on purpose: only the pointer and reference types matter here, since they form the
// signature that a broadcast must match.
struct Presser {};
// Converts implicitly to Presser*, yet is deduced as a type of its own, which is what the derived
// pointer cases need.
struct SpecialPresser : Presser {};
struct Switch {};
// The explicit numbers are what OnThree logs, so Side::Killer appears as 2.
enum class Side { Survivor = 1, Killer = 2 };

using Log = std::vector<std::string>;

// A listener with one method per signature under test. Each call appends the tag and the
// arguments, so a log entry tells who was called and with what. It keeps a reference to the log,
// which must outlive it.
class Recorder {
public:
    Recorder(Log& log, std::string tag) : log_(log), tag_(std::move(tag)) {}

    void Ping() { log_.push_back(tag_); }
    void OnInt(int value) { log_.push_back(tag_ + ":" + std::to_string(value)); }
    // Has the same signature as OnInt, so only the method itself tells the two apart when a
    // listener is removed.
    void OnOtherInt(int value) { log_.push_back(tag_ + "/other:" + std::to_string(value)); }
    // std::to_string prints a float with six decimals, so 0.5f becomes "0.500000".
    void OnFloat(float value) { log_.push_back(tag_ + ":" + std::to_string(value)); }
    // Null pointers are valid input and are logged as ":none", which lets a case prove that a null
    // payload arrived.
    void OnPress(Presser* presser, Switch* button) {
        log_.push_back(tag_ + (presser != nullptr ? ":presser" : ":none") +
                       (button != nullptr ? ":switch" : ":none"));
    }
    void OnThree(int count, float amount, Side side) {
        log_.push_back(tag_ + ":" + std::to_string(count) + ":" + std::to_string(amount) + ":" +
                       std::to_string(static_cast<int>(side)));
    }
    void OnPresserRef(Presser&) { log_.push_back(tag_ + ":ref"); }
    void ConstPing() const { log_.push_back(tag_ + ":const"); }

private:
    Log& log_;
    std::string tag_;
};

// Free and static functions have no receiver to carry a log, so they write through this pointer.
// It is null outside a running EventCenterTest case, and calling them there would dereference
// null.
Log* g_freeLog = nullptr;
void FreePing() { g_freeLog->push_back("free"); }
void OtherFreePing() { g_freeLog->push_back("other free"); }
void FreeInt(int value) { g_freeLog->push_back("free:" + std::to_string(value)); }

// A static member function has an ordinary function pointer type, so it registers without a
// receiver.
struct StaticListener {
    static void Ping() { g_freeLog->push_back("static"); }
};

// Keeps its own log, so the virtual dispatch case checks derived.log and not the fixture's log.
class Base {
public:
    virtual ~Base() = default;
    virtual void OnInt(int value) { log.push_back("base:" + std::to_string(value)); }
    Log log;
};
class Derived : public Base {
public:
    void OnInt(int value) override { log.push_back("derived:" + std::to_string(value)); }
};

// The bus is process-wide: every case starts and ends with an empty table.
class EventCenterTest : public ::testing::Test {
protected:
    // Clearing here as well as in TearDown covers entries left by code that ran outside this
    // fixture.
    void SetUp() override {
        EventCenter::Clear();
        g_freeLog = &log;
    }
    // Listeners declared inside a test body are already destroyed at this point, while their
    // registrations may remain. Nothing may broadcast between the end of the body and this Clear.
    void TearDown() override {
        EventCenter::Clear();
        g_freeLog = nullptr;
    }

    // Declared before the recorders so that it is constructed before them and destroyed after
    // them, as they hold references to it.
    Log log;
    Recorder a{log, "a"};
    Recorder b{log, "b"};
    Recorder c{log, "c"};
    Presser presser;
    Switch button;
};

// Covers zero, one, two and three parameters, with int, float, enum and pointer payloads.
TEST_F(EventCenterTest, DeliversTheArgumentsOfEveryArity) {
    EventCenter::AddListener(GameEvents::GameOver, &a, &Recorder::Ping);
    EventCenter::AddListener(GameEvents::AddMoney, &a, &Recorder::OnInt);
    EventCenter::AddListener(GameEvents::ButtonDown, &a, &Recorder::OnPress);
    EventCenter::AddListener("Three", &a, &Recorder::OnThree);

    EventCenter::Broadcast(GameEvents::GameOver);
    EventCenter::Broadcast(GameEvents::AddMoney, 5);
    EventCenter::Broadcast(GameEvents::ButtonDown, &presser, &button);
    // The argument types are deduced, so the f suffix matters: a plain 0.5 would be a double and
    // would not match OnThree's float.
    EventCenter::Broadcast("Three", 2, 0.5f, Side::Killer);

    EXPECT_EQ(log, (Log{"a", "a:5", "a:presser:switch", "a:2:0.500000:2"}));
}

TEST_F(EventCenterTest, CallsListenersInRegistrationOrder) {
    // The order b, a, c differs from both the tags' alphabetical order and the members'
    // declaration order, so neither could pass for registration order.
    EventCenter::AddListener(GameEvents::AddMoney, &b, &Recorder::OnInt);
    EventCenter::AddListener(GameEvents::AddMoney, &a, &Recorder::OnInt);
    EventCenter::AddListener(GameEvents::AddMoney, &c, &Recorder::OnInt);

    EventCenter::Broadcast(GameEvents::AddMoney, 1);

    EXPECT_EQ(log, (Log{"b:1", "a:1", "c:1"}));
}

TEST_F(EventCenterTest, NamesAreComparedByTextAndCase) {
    EventCenter::AddListener(GameEvents::CharcterUpgrade, &a, &Recorder::OnInt);

    // Joined at run time so that the characters live in other storage than the constant. A
    // comparison by address would miss the listener.
    const std::string sameText = "Charcter" + std::string("Upgrade");
    EventCenter::Broadcast(sameText, 3);
    // One extra letter, or a different case in the next call, makes another name, so only the
    // value 3 is logged.
    EventCenter::Broadcast("CharacterUpgrade", 4);
    EventCenter::Broadcast("charcterupgrade", 5);

    EXPECT_EQ(log, (Log{"a:3"}));
}

// A mismatched broadcast is ignored without an exception, whereas adding or removing with a
// mismatched signature throws.
TEST_F(EventCenterTest, BroadcastWithAnotherSignatureReachesNobodySilently) {
    EventCenter::AddListener(GameEvents::ButtonDown, &a, &Recorder::OnPress);
    EventCenter::AddListener(GameEvents::KillerOtherAudio, &a, &Recorder::OnFloat);
    SpecialPresser special;
    const Presser* constPresser = &presser;

    // Each row wraps its call in a lambda because every broadcast has different deduced types and
    // could not share one function pointer type.
    const struct {
        const char* label;
        std::function<void()> broadcast;
    } cases[] = {
        {"one argument instead of two", [&] { EventCenter::Broadcast(GameEvents::ButtonDown, &presser); }},
        {"no argument", [&] { EventCenter::Broadcast(GameEvents::ButtonDown); }},
        {"three arguments",
         [&] { EventCenter::Broadcast(GameEvents::ButtonDown, &presser, &button, 1); }},
        {"swapped types", [&] { EventCenter::Broadcast(GameEvents::ButtonDown, &button, &presser); }},
        {"const pointer",
         [&] { EventCenter::Broadcast(GameEvents::ButtonDown, constPresser, &button); }},
        {"derived pointer deduced as its own type",
         [&] { EventCenter::Broadcast(GameEvents::ButtonDown, &special, &button); }},
        {"double instead of float", [&] { EventCenter::Broadcast(GameEvents::KillerOtherAudio, 0.5); }},
        {"int instead of float", [&] { EventCenter::Broadcast(GameEvents::KillerOtherAudio, 1); }},
        {"name nobody listens to", [&] { EventCenter::Broadcast(GameEvents::FuckingABTest); }},
    };
    // The log is not cleared between rows, so one stray call fails its own row and those after it.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        EXPECT_NO_THROW(testCase.broadcast());
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(EventCenterTest, NamedTypesLetDerivedPointersAndNullReachTheListeners) {
    EventCenter::AddListener(GameEvents::ButtonDown, &a, &Recorder::OnPress);
    SpecialPresser special;

    // Naming the types fixes the signature before the arguments are converted: &special becomes a
    // Presser*. In the next call a bare nullptr would otherwise be deduced as std::nullptr_t and
    // match nobody.
    EventCenter::Broadcast<Presser*, Switch*>(GameEvents::ButtonDown, &special, &button);
    EventCenter::Broadcast<Presser*, Switch*>(GameEvents::ButtonDown, nullptr, &button);

    EXPECT_EQ(log, (Log{"a:presser:switch", "a:none:switch"}));
}

TEST_F(EventCenterTest, ReferencePayloadsNeedTheReferenceType) {
    EventCenter::AddListener(GameEvents::Damage, &a, &Recorder::OnPresserRef);

    EventCenter::Broadcast(GameEvents::Damage, presser);  // deduced as a Presser value
    // Only this call matches the Presser& parameter, hence a single ":ref" in the log.
    EventCenter::Broadcast<Presser&>(GameEvents::Damage, presser);

    EXPECT_EQ(log, (Log{"a:ref"}));
}

TEST_F(EventCenterTest, AddingWithAnotherSignatureThrowsAndKeepsTheFirst) {
    // The first listener fixes the signature of the name, here one int, for as long as the name
    // has listeners.
    EventCenter::AddListener(GameEvents::ZombieShow, &a, &Recorder::OnInt);

    const struct {
        const char* label;
        std::function<void()> add;
    } cases[] = {
        {"two arguments", [&] { EventCenter::AddListener(GameEvents::ZombieShow, &b, &Recorder::OnPress); }},
        {"no argument", [&] { EventCenter::AddListener(GameEvents::ZombieShow, &b, &Recorder::Ping); }},
        {"same count, other type",
         [&] { EventCenter::AddListener(GameEvents::ZombieShow, &b, &Recorder::OnFloat); }},
        {"free function", [&] { EventCenter::AddListener(GameEvents::ZombieShow, &FreePing); }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        EXPECT_THROW(testCase.add(), InvalidCastError);
        // The count must stay at 1 after each failure: a rejected callback may not leave a partial
        // entry behind.
        EXPECT_EQ(EventCenter::ListenerCount(GameEvents::ZombieShow), 1u);
    }

    EventCenter::Broadcast(GameEvents::ZombieShow, 7);
    EXPECT_EQ(log, (Log{"a:7"}));
}

TEST_F(EventCenterTest, RemovingWithAnotherSignatureThrowsAndRemovesNothing) {
    EventCenter::AddListener(GameEvents::AddMoney, &a, &Recorder::OnInt);

    // The receiver is registered, but with OnInt. The signature is compared with that of the name,
    // and a difference throws even though nothing would have been removed.
    EXPECT_THROW(EventCenter::RemoveListener(GameEvents::AddMoney, &a, &Recorder::OnFloat),
                 InvalidCastError);
    EXPECT_THROW(EventCenter::RemoveListener(GameEvents::AddMoney, &a, &Recorder::Ping),
                 InvalidCastError);

    EventCenter::Broadcast(GameEvents::AddMoney, 2);
    EXPECT_EQ(log, (Log{"a:2"}));
}

// A name without listeners has no signature to conflict with, so removal accepts either callback
// type here. It must not create an entry either.
TEST_F(EventCenterTest, RemovingFromANameWithoutEntryDoesNothing) {
    EXPECT_NO_THROW(EventCenter::RemoveListener(GameEvents::Searching, &a, &Recorder::Ping));
    EXPECT_NO_THROW(EventCenter::RemoveListener(GameEvents::Searching, &a, &Recorder::OnPress));
    EXPECT_EQ(EventCenter::ListenerCount(GameEvents::Searching), 0u);
}

// The signature lives only as long as the name has listeners. Once the int listener is gone, a
// two-pointer listener is accepted, the int broadcast reaches nobody and the pointer broadcast
// reaches b.
TEST_F(EventCenterTest, RemovingTheOnlyListenerDropsTheNameAndFreesItsSignature) {
    EventCenter::AddListener(GameEvents::ZombieShow, &a, &Recorder::OnInt);
    EventCenter::RemoveListener(GameEvents::ZombieShow, &a, &Recorder::OnInt);
    EXPECT_EQ(EventCenter::ListenerCount(GameEvents::ZombieShow), 0u);

    EXPECT_NO_THROW(EventCenter::AddListener(GameEvents::ZombieShow, &b, &Recorder::OnPress));
    EventCenter::Broadcast(GameEvents::ZombieShow, 1);
    EventCenter::Broadcast(GameEvents::ZombieShow, &presser, &button);

    EXPECT_EQ(log, (Log{"b:presser:switch"}));
}

TEST_F(EventCenterTest, ACallbackAddedTwiceIsCalledTwice) {
    // A component activated twice without being deactivated in between.
    EventCenter::AddListener(GameEvents::GameOver, &a, &Recorder::Ping);
    // Registrations are not merged, so code that adds a callback twice must also remove it twice.
    EventCenter::AddListener(GameEvents::GameOver, &a, &Recorder::Ping);

    EventCenter::Broadcast(GameEvents::GameOver);
    EXPECT_EQ(log, (Log{"a", "a"}));

    // One removal takes one registration, so the count goes from 2 to 1.
    EventCenter::RemoveListener(GameEvents::GameOver, &a, &Recorder::Ping);
    EXPECT_EQ(EventCenter::ListenerCount(GameEvents::GameOver), 1u);
}

TEST_F(EventCenterTest, RemovalTakesTheLastEqualOccurrence) {
    EventCenter::AddListener(GameEvents::AddMoney, &a, &Recorder::OnInt);
    EventCenter::AddListener(GameEvents::AddMoney, &b, &Recorder::OnInt);
    EventCenter::AddListener(GameEvents::AddMoney, &a, &Recorder::OnInt);

    // The list is a, b, a. Taking the last a leaves a, b; taking the first would leave b, a and
    // log "b:1" before "a:1".
    EventCenter::RemoveListener(GameEvents::AddMoney, &a, &Recorder::OnInt);
    EventCenter::Broadcast(GameEvents::AddMoney, 1);

    EXPECT_EQ(log, (Log{"a:1", "b:1"}));
}

TEST_F(EventCenterTest, RemovalMatchesReceiverAndMethod) {
    // Each row starts from the list a.OnInt, b.OnInt, a.OnOtherInt and differs from a registered
    // entry in the receiver, the method or both.
    const struct {
        const char* label;
        Recorder* receiver;
        void (Recorder::*method)(int);
        Log expected;
    } cases[] = {
        {"other receiver, same method", &b, &Recorder::OnInt, {"a:1", "a/other:1"}},
        {"same receiver, other method", &a, &Recorder::OnOtherInt, {"a:1", "b:1"}},
        {"never registered", &c, &Recorder::OnInt, {"a:1", "b:1", "a/other:1"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // SetUp runs once per test and not once per row, so the table and the log have to be reset
        // by hand here.
        EventCenter::Clear();
        log.clear();
        EventCenter::AddListener(GameEvents::AddMoney, &a, &Recorder::OnInt);
        EventCenter::AddListener(GameEvents::AddMoney, &b, &Recorder::OnInt);
        EventCenter::AddListener(GameEvents::AddMoney, &a, &Recorder::OnOtherInt);

        // In the last row the signature fits but no entry is equal, so the removal changes nothing
        // and does not throw.
        EventCenter::RemoveListener(GameEvents::AddMoney, testCase.receiver, testCase.method);
        EventCenter::Broadcast(GameEvents::AddMoney, 1);

        EXPECT_EQ(log, testCase.expected);
    }
}

// Compares callbacks without calling them or touching the bus, so it needs no fixture and
// g_freeLog can stay null.
TEST(CallbackEquality, SameReceiverAndSameMethodOnly) {
    Log log;
    Recorder first(log, "first");
    Recorder second(log, "second");
    // The recorder is the first member, so &owner and &owner.recorder hold the same address.
    // Equality must therefore look at the class and method as well as the raw address.
    struct Owner {
        Recorder recorder;
        void OnInt(int) {}
    } owner{Recorder(log, "owned")};
    // Binding Base::OnInt through a Base* and through a Derived* must give equal callbacks,
    // otherwise a listener added through one pointer could not be removed through the other.
    Derived derived;

    using IntCallback = Callback<int>;
    const struct {
        const char* label;
        IntCallback left;
        IntCallback right;
        bool equal;
    } cases[] = {
        {"same receiver and method", {&first, &Recorder::OnInt}, {&first, &Recorder::OnInt}, true},
        {"other receiver", {&first, &Recorder::OnInt}, {&second, &Recorder::OnInt}, false},
        {"other method", {&first, &Recorder::OnInt}, {&first, &Recorder::OnOtherInt}, false},
        {"same free function", IntCallback(&FreeInt), IntCallback(&FreeInt), true},
        {"free function and member", IntCallback(&FreeInt), {&first, &Recorder::OnInt}, false},
        {"same address, other class",
         {&owner, &Owner::OnInt}, {&owner.recorder, &Recorder::OnInt}, false},
        {"virtual method through base and derived pointer",
         {static_cast<Base*>(&derived), &Base::OnInt}, {&derived, &Base::OnInt}, true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        EXPECT_EQ(testCase.left == testCase.right, testCase.equal);
    }
}

TEST_F(EventCenterTest, FreeAndStaticFunctionsListenBesideMembers) {
    EventCenter::AddListener(GameEvents::Searching, &FreePing);
    EventCenter::AddListener(GameEvents::Searching, &a, &Recorder::Ping);
    EventCenter::AddListener(GameEvents::Searching, &StaticListener::Ping);
    EventCenter::AddListener(GameEvents::Searching, &OtherFreePing);

    EventCenter::Broadcast(GameEvents::Searching);
    // FreePing, OtherFreePing and the static Ping share one type, so the function address decides
    // which goes. The first broadcast logs four entries and the second the remaining three, in
    // unchanged order.
    EventCenter::RemoveListener(GameEvents::Searching, &FreePing);
    EventCenter::Broadcast(GameEvents::Searching);

    EXPECT_EQ(log, (Log{"free", "a", "static", "other free", "a", "static", "other free"}));
}

TEST_F(EventCenterTest, CallbackObjectsAndConstMethodsListen) {
    // A pointer to const can only be bound to a const method, so this uses ConstPing.
    const Recorder& constReceiver = a;
    EventCenter::AddListener(GameEvents::SkinUpdate, &constReceiver, &Recorder::ConstPing);
    EventCenter::AddListener(GameEvents::SkinUpdate, Callback<>(&b, &Recorder::Ping));

    EventCenter::Broadcast(GameEvents::SkinUpdate);
    EventCenter::RemoveListener(GameEvents::SkinUpdate, &constReceiver, &Recorder::ConstPing);
    // This is a new Callback object, not the one that was added. Removal works because callbacks
    // are matched by equality and not by identity.
    EventCenter::RemoveListener(GameEvents::SkinUpdate, Callback<>(&b, &Recorder::Ping));

    EXPECT_EQ(log, (Log{"a:const", "b"}));
    EXPECT_EQ(EventCenter::ListenerCount(GameEvents::SkinUpdate), 0u);
}

TEST_F(EventCenterTest, VirtualMethodsDispatchToTheOverride) {
    Derived derived;
    Base* asBase = &derived;
    // Registered through the base pointer and removed below through the derived one. The call
    // still lands in the override, which logs "derived:3".
    EventCenter::AddListener(GameEvents::AddMoney, asBase, &Base::OnInt);

    EventCenter::Broadcast(GameEvents::AddMoney, 3);
    EventCenter::RemoveListener(GameEvents::AddMoney, &derived, &Base::OnInt);

    EXPECT_EQ(derived.log, (Log{"derived:3"}));
    EXPECT_EQ(EventCenter::ListenerCount(GameEvents::AddMoney), 0u);
}

// Listeners that change the list of their own event while it is being broadcast.
class ReentrantListener {
public:
    explicit ReentrantListener(Log& log) : log_(log) {}
    // Assigned after construction, because some actions capture the very listener that holds them
    // in order to remove it.
    std::function<void(int)> action;
    void OnInt(int value) {
        // Logged before the action runs, so this entry precedes anything that a nested broadcast
        // adds.
        log_.push_back("reentrant:" + std::to_string(value));
        // An unset action is skipped; calling an empty std::function would throw
        // std::bad_function_call.
        if (action) action(value);
    }

private:
    Log& log_;
};

TEST_F(EventCenterTest, ListenerAddedDuringABroadcastWaitsForTheNext) {
    ReentrantListener adder(log);
    adder.action = [&](int value) {
        // The guard keeps the second broadcast from adding b again. With value 1 only the adder
        // and a are called; b first hears value 2.
        if (value == 1) EventCenter::AddListener(GameEvents::AddMoney, &b, &Recorder::OnInt);
    };
    EventCenter::AddListener(GameEvents::AddMoney, &adder, &ReentrantListener::OnInt);
    EventCenter::AddListener(GameEvents::AddMoney, &a, &Recorder::OnInt);

    EventCenter::Broadcast(GameEvents::AddMoney, 1);
    EventCenter::Broadcast(GameEvents::AddMoney, 2);

    EXPECT_EQ(log, (Log{"reentrant:1", "a:1", "reentrant:2", "a:2", "b:2"}));
}

// A receiver removed in mid-broadcast may still be called until that broadcast returns, so it has
// to stay alive until then.
TEST_F(EventCenterTest, ListenerRemovedDuringABroadcastIsStillCalledByIt) {
    ReentrantListener remover(log);
    remover.action = [&](int value) {
        if (value == 1) EventCenter::RemoveListener(GameEvents::AddMoney, &b, &Recorder::OnInt);
    };
    EventCenter::AddListener(GameEvents::AddMoney, &remover, &ReentrantListener::OnInt);
    EventCenter::AddListener(GameEvents::AddMoney, &b, &Recorder::OnInt);
    EventCenter::AddListener(GameEvents::AddMoney, &a, &Recorder::OnInt);

    EventCenter::Broadcast(GameEvents::AddMoney, 1);
    // The table itself changes at once: b is already out of the count, although the broadcast that
    // removed it still called it.
    EXPECT_EQ(EventCenter::ListenerCount(GameEvents::AddMoney), 2u);
    EventCenter::Broadcast(GameEvents::AddMoney, 2);

    EXPECT_EQ(log, (Log{"reentrant:1", "b:1", "a:1", "reentrant:2", "a:2"}));
}

TEST_F(EventCenterTest, ListenerRemovingItselfLeavesTheNameFree) {
    ReentrantListener once(log);
    once.action = [&](int) {
        EventCenter::RemoveListener(GameEvents::AddMoney, &once, &ReentrantListener::OnInt);
    };
    EventCenter::AddListener(GameEvents::AddMoney, &once, &ReentrantListener::OnInt);

    EventCenter::Broadcast(GameEvents::AddMoney, 1);
    EventCenter::Broadcast(GameEvents::AddMoney, 2);

    EXPECT_EQ(log, (Log{"reentrant:1"}));
    EXPECT_EQ(EventCenter::ListenerCount(GameEvents::AddMoney), 0u);
    // Ping takes no argument while the name last held an int listener, so this succeeds only if
    // the emptied name has lost its signature.
    EXPECT_NO_THROW(EventCenter::AddListener(GameEvents::AddMoney, &a, &Recorder::Ping));
}

// The outer broadcast of 1 started with the switcher and a, so a still gets 1 after the nested
// calls. Value 2 then finds no int listener, and the final pointer broadcast reaches b.
TEST_F(EventCenterTest, NameEmptiedAndReusedWithAnotherSignatureDuringABroadcast) {
    ReentrantListener switcher(log);
    switcher.action = [&](int) {
        EventCenter::RemoveListener(GameEvents::AddMoney, &switcher, &ReentrantListener::OnInt);
        EventCenter::RemoveListener(GameEvents::AddMoney, &a, &Recorder::OnInt);
        // Both int listeners must be gone before this line; with one left, the different signature
        // would throw InvalidCastError.
        EventCenter::AddListener(GameEvents::AddMoney, &b, &Recorder::OnPress);
        EventCenter::Broadcast(GameEvents::AddMoney, 9);  // the name has no int listener now
        EventCenter::Broadcast(GameEvents::AddMoney, &presser, &button);
    };
    EventCenter::AddListener(GameEvents::AddMoney, &switcher, &ReentrantListener::OnInt);
    EventCenter::AddListener(GameEvents::AddMoney, &a, &Recorder::OnInt);

    EventCenter::Broadcast(GameEvents::AddMoney, 1);
    EventCenter::Broadcast(GameEvents::AddMoney, 2);
    EventCenter::Broadcast(GameEvents::AddMoney, &presser, &button);

    EXPECT_EQ(log, (Log{"reentrant:1", "b:presser:switch", "a:1", "b:presser:switch"}));
    EXPECT_EQ(EventCenter::ListenerCount(GameEvents::AddMoney), 1u);
}

TEST_F(EventCenterTest, NestedBroadcastCallsTheListAsItIsThen) {
    ReentrantListener nester(log);
    nester.action = [&](int depth) {
        // Only the outer call with 0 changes the list and broadcasts. Without this check the
        // nested call would recurse without end.
        if (depth != 0) return;
        EventCenter::RemoveListener(GameEvents::AddMoney, &b, &Recorder::OnInt);
        EventCenter::AddListener(GameEvents::AddMoney, &c, &Recorder::OnInt);
        EventCenter::Broadcast(GameEvents::AddMoney, 1);
    };
    EventCenter::AddListener(GameEvents::AddMoney, &nester, &ReentrantListener::OnInt);
    EventCenter::AddListener(GameEvents::AddMoney, &b, &Recorder::OnInt);

    EventCenter::Broadcast(GameEvents::AddMoney, 0);

    // The nested broadcast of 1 uses the changed list, the nester and c. The outer one then
    // resumes its own list and calls b with 0, while c never hears 0.
    EXPECT_EQ(log, (Log{"reentrant:0", "reentrant:1", "c:1", "b:0"}));
}

TEST_F(EventCenterTest, ListenersSurviveTheTableAndTheirListGrowingDuringABroadcast) {
    std::vector<Recorder> extras;
    extras.reserve(64);
    // The vector reaches its full size before any &extra is registered, since a later reallocation
    // would move the recorders and leave the registered pointers dangling.
    for (int i = 0; i < 64; ++i) extras.emplace_back(log, "extra");
    std::vector<std::string> names;
    for (int i = 0; i < 64; ++i) names.push_back("Grow" + std::to_string(i));

    ReentrantListener grower(log);
    // Adds 64 listeners to the running event and 64 new names, enough to force growing containers
    // to reallocate while b and c are still waiting to be called.
    grower.action = [&](int value) {
        if (value != 1) return;
        for (auto& extra : extras) EventCenter::AddListener(GameEvents::AddMoney, &extra, &Recorder::OnInt);
        for (const auto& name : names) EventCenter::AddListener(name, &a, &Recorder::Ping);
    };
    EventCenter::AddListener(GameEvents::AddMoney, &grower, &ReentrantListener::OnInt);
    EventCenter::AddListener(GameEvents::AddMoney, &b, &Recorder::OnInt);
    EventCenter::AddListener(GameEvents::AddMoney, &c, &Recorder::OnInt);

    EventCenter::Broadcast(GameEvents::AddMoney, 1);

    EXPECT_EQ(log, (Log{"reentrant:1", "b:1", "c:1"}));
    // The three original listeners plus 64 extras make 67, though the running broadcast called
    // just the first three.
    EXPECT_EQ(EventCenter::ListenerCount(GameEvents::AddMoney), 67u);
    EXPECT_EQ(EventCenter::ListenerCount("Grow63"), 1u);
}

TEST_F(EventCenterTest, ClearDuringABroadcastLetsItFinish) {
    ReentrantListener clearer(log);
    // Empties the whole table from within a call. The broadcast in progress still reaches a, and
    // the next one finds nobody.
    clearer.action = [](int) { EventCenter::Clear(); };
    EventCenter::AddListener(GameEvents::AddMoney, &clearer, &ReentrantListener::OnInt);
    EventCenter::AddListener(GameEvents::AddMoney, &a, &Recorder::OnInt);

    EventCenter::Broadcast(GameEvents::AddMoney, 1);
    EventCenter::Broadcast(GameEvents::AddMoney, 2);

    EXPECT_EQ(log, (Log{"reentrant:1", "a:1"}));
    EXPECT_EQ(EventCenter::ListenerCount(GameEvents::AddMoney), 0u);
}

TEST_F(EventCenterTest, ListenerExceptionLeavesTheBroadcastAndTheBusUsable) {
    ReentrantListener thrower(log);
    bool throwNext = true;
    thrower.action = [&](int) {
        // Removes c before throwing, to show that a change made ahead of the exception is kept. On
        // the second call c is already gone and the removal does nothing.
        EventCenter::RemoveListener(GameEvents::AddMoney, &c, &Recorder::OnInt);
        if (throwNext) {
            // Reset before the throw, as nothing after it would run, so the second broadcast
            // completes.
            throwNext = false;
            throw std::runtime_error("listener failed");
        }
    };
    EventCenter::AddListener(GameEvents::AddMoney, &a, &Recorder::OnInt);
    EventCenter::AddListener(GameEvents::AddMoney, &thrower, &ReentrantListener::OnInt);
    EventCenter::AddListener(GameEvents::AddMoney, &b, &Recorder::OnInt);
    EventCenter::AddListener(GameEvents::AddMoney, &c, &Recorder::OnInt);

    // The exception passes through Broadcast to the caller and ends the round: a and the thrower
    // were called, b and c were not.
    EXPECT_THROW(EventCenter::Broadcast(GameEvents::AddMoney, 1), std::runtime_error);
    EXPECT_EQ(log, (Log{"a:1", "reentrant:1"}));

    log.clear();
    EventCenter::Broadcast(GameEvents::AddMoney, 2);
    EXPECT_EQ(log, (Log{"a:2", "reentrant:2", "b:2"}));
    EXPECT_EQ(EventCenter::ListenerCount(GameEvents::AddMoney), 3u);
}

}  // namespace
