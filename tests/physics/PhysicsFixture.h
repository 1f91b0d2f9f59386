/*
 * Builds small physics scenes for tests and reduces ray queries to a name that is easy to compare.
 * The shape helpers share one path: create an object, place it, set its layer, add the collider,
 * give it its size and then sync, so that queries see the finished shape. Code that moves an
 * object afterwards has to sync again before it queries.
 */
#pragma once
// A world with physics, and one-liners to put shapes in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace physics_test {

using engine::Vector3;

// Records the trigger contacts its object hears about.
struct TriggerLog : engine::Component {
    // Names in the order of entry; an object that enters twice is listed twice.
    std::vector<std::string> entered;
    void OnTriggerEnter(engine::Collider& other) override { entered.push_back(other.gameObject().name); }
};

class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    // Must stay above `physics`, which is built from it and is destroyed before it.
    engine::World world{7};
    engine::PhysicsWorld physics{world};

    engine::GameObject* Object(const std::string& name, Vector3 position, const char* layer = "Default") {
        engine::GameObject* g = world.CreateObject(name);
        g->transform().SetPosition(position);
        g->layer = engine::LayerFromName(layer);
        return g;
    }
    engine::BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size, const char* layer = "Default") {
        auto* box = Object(name, position, layer)->AddComponent<engine::BoxCollider>();
        box->size = size;
        // The size is set after the collider has joined, so the sync has to come last.
        physics.SyncTransforms();
        return box;
    }
    engine::SphereCollider* Sphere(const std::string& name, Vector3 position, float radius,
                                   const char* layer = "Default") {
        auto* sphere = Object(name, position, layer)->AddComponent<engine::SphereCollider>();
        sphere->radius = radius;
        physics.SyncTransforms();
        return sphere;
    }
    engine::CapsuleCollider* Capsule(const std::string& name, Vector3 position, float radius, float height,
                                     const char* layer = "Default") {
        auto* capsule = Object(name, position, layer)->AddComponent<engine::CapsuleCollider>();
        capsule->radius = radius;
        capsule->height = height;
        physics.SyncTransforms();
        return capsule;
    }
    // Returns "" for a miss, so objects that a ray may hit need a name.
    std::string RayHitName(Vector3 origin, Vector3 direction, float maxDistance = engine::kInfinity,
                           engine::LayerMask mask = engine::kAllLayers) {
        engine::RaycastHit hit;
        if (!physics.Raycast(origin, direction, hit, maxDistance, mask)) return "";
        return hit.collider->gameObject().name;
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
};

}  // namespace physics_test
