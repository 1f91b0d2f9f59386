/*
 * Hands out template copies, reusing idle ones before spawning. A spawned copy is recorded under
 * its handle slot in templateOf_, which is how Return finds the idle list it goes back to. Idle
 * lists hold handles, not ownership, so copies the world has deleted are noticed when they are
 * taken or counted.
 */
#include "platform/core/ObjectPool.h"

#include "platform/core/World.h"

namespace engine {

GameObject* ObjectPool::Take(std::string_view templatePath, Vector3 position, Quaternion rotation,
                             Transform* parent) {
    auto it = idle_.find(templatePath);
    if (it != idle_.end()) {
        auto& list = it->second;
        while (!list.empty()) {
            GameObject* g = list.back().Get();
            list.pop_back();
            if (!g || g->IsDestroying()) continue;
            // Local scale is kept; position and rotation are then set as world values, which needs
            // the new parent in place.
            g->transform().SetParent(parent, false);
            g->transform().SetPosition(position);
            g->transform().SetRotation(rotation);
            // Activation comes last, so handlers it triggers see the copy already placed.
            g->SetActive(true);
            return g;
        }
    }
    GameObject* g = world_.Instantiate(templatePath, parent, position, rotation);
    if (g) templateOf_[g->Id().index] = std::string(templatePath);
    return g;
}

GameObject* ObjectPool::TakeAsAuthored(std::string_view templatePath, Vector3 position, Transform* parent) {
    auto known = authoredRotation_.find(templatePath);
    // Once a rotation is recorded, Take can apply it to a reused copy, whose own rotation may have
    // changed in play.
    if (known != authoredRotation_.end()) return Take(templatePath, position, known->second, parent);
    GameObject* g = world_.Instantiate(templatePath, parent, position);
    if (!g) return nullptr;
    templateOf_[g->Id().index] = std::string(templatePath);
    authoredRotation_.emplace(std::string(templatePath), g->transform().rotation());
    return g;
}

void ObjectPool::Return(GameObject* object) {
    if (!object || object->IsDestroying()) return;
    auto it = templateOf_.find(object->Id().index);
    if (it == templateOf_.end()) {
        // Not one of ours: nothing to keep it for.
        world_.Destroy(object);
        return;
    }
    auto& list = idle_[it->second];
    // Listing a copy twice would let two Takes hand out the same object.
    for (auto& h : list)
        if (h.Get() == object) return;  // already returned
    object->SetActive(false);
    list.emplace_back(object);
}

void ObjectPool::Return(GameObject* object, float seconds) {
    // The handle lets the delayed call notice that the copy has gone; a raw pointer could not.
    Handle<GameObject> h(object);
    world_.Invoke(seconds, [this, h] {
        if (h) Return(h.Get());
    });
}

int ObjectPool::Prewarm(std::string_view templatePath, int count) {
    int made = 0;
    for (; made < count; ++made) {
        GameObject* g = world_.Instantiate(templatePath, nullptr, Vector3::Zero());
        if (!g) break;
        templateOf_[g->Id().index] = std::string(templatePath);
        authoredRotation_.emplace(std::string(templatePath), g->transform().rotation());
        Return(g);
    }
    // Leaves room for further returns: 20 copies made give a capacity of at least 28.
    idle_[std::string(templatePath)].reserve(static_cast<std::size_t>(made) + 8);
    return made;
}

std::size_t ObjectPool::IdleCount(std::string_view templatePath) const {
    auto it = idle_.find(templatePath);
    if (it == idle_.end()) return 0;
    std::size_t n = 0;
    for (auto& h : it->second) n += h.Get() != nullptr;
    return n;
}

}  // namespace engine
