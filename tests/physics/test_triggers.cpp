#include "PhysicsFixture.h"
#include "platform/math/Quaternion.h"

namespace physics_test {
namespace {

using Names = std::vector<std::string>;

// A switch on the floor and a character walking over it, a physics step at a time.
class TriggerTest : public PhysicsFixture {
protected:
    void SetUp() override {
        auto* pad = Box("Switch", {0, 0.5f, 0}, {1, 1, 1});
        pad->isTrigger = true;
        switchLog = pad->gameObject().AddComponent<TriggerLog>();
        walker = Capsule("Walker", {-3, 1, 0}, 0.3f, 2);
        walkerLog = walker->gameObject().AddComponent<TriggerLog>();
    }
    // Puts the walker at x and runs frames until one physics step has seen it there.
    void WalkTo(float x) {
        walker->transform().SetPosition({x, 1, 0});
        Steps(2);  // 2 frames of 1/60 s hold at least one 0.02 s step
    }

    TriggerLog* switchLog = nullptr;
    TriggerLog* walkerLog = nullptr;
    engine::CapsuleCollider* walker = nullptr;
};

TEST_F(TriggerTest, FiresOnBothObjectsOncePerEntry) {
    WalkTo(-2);
    EXPECT_TRUE(switchLog->entered.empty());
    WalkTo(-0.6f);  // capsule surface at -0.3, the pad's side at -0.5
    EXPECT_EQ(switchLog->entered, Names{"Walker"});
    EXPECT_EQ(walkerLog->entered, Names{"Switch"});
    for (float x : {-0.3f, 0.0f, 0.3f, 0.5f}) WalkTo(x);  // staying inside: nothing more
    EXPECT_EQ(switchLog->entered.size(), 1u);
    WalkTo(3);
    WalkTo(0);  // out and back in: a second entry
    EXPECT_EQ(switchLog->entered, (Names{"Walker", "Walker"}));
    EXPECT_EQ(walkerLog->entered, (Names{"Switch", "Switch"}));
}

TEST_F(TriggerTest, DisabledCollidersRaiseNothing) {
    switchLog->gameObject().GetComponent<engine::BoxCollider>()->SetEnabled(false);
    WalkTo(0);
    EXPECT_TRUE(switchLog->entered.empty());
    // Enabled again while the walker stands inside: that is an entry.
    switchLog->gameObject().GetComponent<engine::BoxCollider>()->SetEnabled(true);
    Steps(2);
    EXPECT_EQ(switchLog->entered, Names{"Walker"});

    WalkTo(3);
    walker->SetEnabled(false);
    WalkTo(0);
    EXPECT_EQ(switchLog->entered.size(), 1u) << "a disabled walker does not trigger";
    EXPECT_EQ(walkerLog->entered.size(), 1u);
}

// The pickup pattern: the handler turns its own collider off; later walkers find nothing.
struct OneShotPickup : engine::Component {
    int fired = 0;
    void OnTriggerEnter(engine::Collider&) override {
        ++fired;
        gameObject().GetComponent<engine::BoxCollider>()->SetEnabled(false);
    }
};

TEST_F(TriggerTest, AHandlerMayDisableColliders) {
    auto* pickup = switchLog->gameObject().AddComponent<OneShotPickup>();
    WalkTo(0);
    EXPECT_EQ(pickup->fired, 1);
    EXPECT_EQ(walkerLog->entered, Names{"Switch"}) << "the walker still hears of the contact that started";
    WalkTo(3);
    WalkTo(0);
    EXPECT_EQ(pickup->fired, 1);
}

TEST_F(TriggerTest, InactiveComponentsAndSameObjectCollidersHearNothing) {
    switchLog->SetEnabled(false);
    // A second collider on the walker's own object, inside its capsule but clear of the
    // pad: the two never make a contact.
    auto* own = walker->gameObject().AddComponent<engine::SphereCollider>();
    own->isTrigger = true;
    own->radius = 0.3f;
    own->center = {0, 0.6f, 0};
    WalkTo(0);
    EXPECT_TRUE(switchLog->entered.empty());
    EXPECT_EQ(walkerLog->entered, Names{"Switch"}) << "the pad's contact only; its own sphere is ignored";
}

TEST_F(TriggerTest, ContactsOfOneStepArriveInTheOrderTheCollidersJoined) {
    // Made after the walker: its contact comes second, whatever the memory layout.
    auto* late = Capsule("Late", {3, 1, 0}, 0.3f, 2);
    walker->transform().SetPosition({-0.2f, 1, 0});
    late->transform().SetPosition({0.2f, 1, 0});
    Steps(2);
    EXPECT_EQ(switchLog->entered, (Names{"Walker", "Late"}));
}

TEST_F(PhysicsFixture, TwoTriggersMeetOnceEach) {
    auto* hook = Sphere("Hook", {-3, 0, 0}, 0.3f);
    hook->isTrigger = true;
    auto* trap = Sphere("Trap", {0, 0, 0}, 0.5f);
    trap->isTrigger = true;
    auto* hookLog = hook->gameObject().AddComponent<TriggerLog>();
    auto* trapLog = trap->gameObject().AddComponent<TriggerLog>();
    hook->transform().SetPosition({0.5f, 0, 0});
    Steps(2);
    EXPECT_EQ(hookLog->entered, Names{"Trap"});
    EXPECT_EQ(trapLog->entered, Names{"Hook"});
}

// Contact between each pair of shapes, just touching and just apart.
TEST_F(PhysicsFixture, ShapePairsTouchAtTheirSurfaces) {
    enum Kind { kBox, kSphere, kCapsule, kTurnedBox };
    const struct {
        const char* label;
        Kind a, b;
        float gap;  // distance between the shapes' surfaces along x
    } cases[] = {
        {"box-box touching", kBox, kBox, -0.01f},       {"box-box apart", kBox, kBox, 0.01f},
        {"box-sphere touching", kBox, kSphere, -0.01f}, {"box-sphere apart", kBox, kSphere, 0.01f},
        {"box-capsule touching", kBox, kCapsule, -0.01f}, {"box-capsule apart", kBox, kCapsule, 0.01f},
        {"capsule-capsule touching", kCapsule, kCapsule, -0.01f}, {"capsule-capsule apart", kCapsule, kCapsule, 0.01f},
        {"sphere-capsule touching", kSphere, kCapsule, -0.01f}, {"sphere-capsule apart", kSphere, kCapsule, 0.01f},
        {"turned box-box touching", kTurnedBox, kBox, -0.01f}, {"turned box-box apart", kTurnedBox, kBox, 0.01f},
        {"turned box-capsule touching", kTurnedBox, kCapsule, -0.01f}, {"turned box-capsule apart", kTurnedBox, kCapsule, 0.01f},
    };
    // Every shape reaches 0.5 from its centre along x (a turned unit box: its corner, at
    // 0.5 when the box's side is 1/√2).
    auto make = [&](Kind kind, const std::string& name, float x) -> engine::Collider* {
        switch (kind) {
            case kBox: return Box(name, {x, 0, 0}, {1, 1, 1});
            case kSphere: return Sphere(name, {x, 0, 0}, 0.5f);
            case kCapsule: {
                auto* c = Capsule(name, {x, 0, 0}, 0.5f, 3);
                c->direction = 2;  // lying along z: its side faces x
                return c;
            }
            case kTurnedBox: {
                const float side = 1 / std::sqrt(2.0f);
                auto* b = Box(name, {x, 0, 0}, {side, 1, side});
                b->transform().SetRotation(engine::Quaternion::Euler(0, 45, 0));
                return b;
            }
        }
        return nullptr;
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const float z = 10.0f * index++;  // each pair far from the others
        engine::Collider* a = make(c.a, "A", 0);
        engine::Collider* b = make(c.b, "B", 1 + c.gap);
        a->transform().SetPosition({0, 0, z});
        b->transform().SetPosition({1 + c.gap, 0, z});
        a->isTrigger = true;
        auto* log = a->gameObject().AddComponent<TriggerLog>();
        Steps(2);
        EXPECT_EQ(log->entered.size(), c.gap < 0 ? 1u : 0u);
        world.Destroy(&a->gameObject());
        world.Destroy(&b->gameObject());
        Steps(1);
    }
}

}  // namespace
}  // namespace physics_test
