/*
 * Recycles template copies through per-template idle lists. A spawned copy is registered by Adopt,
 * which records its template by handle slot; Return uses that record to find the list, and Take
 * pops from it. Idle entries are handles, so copies deleted with their scene are dropped when Take
 * meets them.
 */
#include "platform/core/ObjectPool.h"

#include "platform/core/World.h"

#include <algorithm>

namespace engine {

GameObject* ObjectPool::Take(std::string_view templatePath, Vector3 position, Quaternion rotation,
                             Transform* parent) {
    auto it = copies_.find(templatePath);
    if (it != copies_.end()) {
        auto& list = it->second.idle;
        while (!list.empty()) {
            GameObject* g = list.back().Get();
            list.pop_back();
            if (!g || g->IsDestroying()) continue;
            // Placed while still inactive, so OnEnable handlers run by SetActive already see the
            // final parent and position.
            g->transform().SetParent(parent, false);
            g->transform().SetPosition(position);
            g->transform().SetRotation(rotation);
            g->SetActive(true);
            return g;
        }
    }
    GameObject* g = world_.Instantiate(templatePath, parent, position, rotation);
    if (g) Adopt(*g, templatePath);
    return g;
}

void ObjectPool::Adopt(GameObject& copy, std::string_view templatePath) {
    templateOf_[copy.Id().index] = std::string(templatePath);
    auto it = copies_.find(templatePath);
    if (it == copies_.end()) it = copies_.emplace(std::string(templatePath), Copies{}).first;
    // Room for every copy to come back, made now while spawning allocates anyway.
    Copies& copies = it->second;
    // Growth at least doubles to keep reallocations rare: with capacity 4, the fifth copy reserves
    // max(5, 8) = 8.
    if (++copies.made > copies.idle.capacity()) copies.idle.reserve(std::max(copies.made, 2 * copies.idle.capacity()));
}

GameObject* ObjectPool::TakeAsAuthored(std::string_view templatePath, Vector3 position, Transform* parent) {
    auto known = authoredRotation_.find(templatePath);
    // Once the rotation is known, Take can reuse idle copies. The first call has to spawn one to
    // learn it.
    if (known != authoredRotation_.end()) return Take(templatePath, position, known->second, parent);
    GameObject* g = world_.Instantiate(templatePath, parent, position);
    if (!g) return nullptr;
    Adopt(*g, templatePath);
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
    // Needs no check for a missing entry, because Adopt fills both maps together.
    auto& list = copies_.find(it->second)->second.idle;
    // A copy listed twice would be handed out to two callers at once.
    for (auto& h : list)
        if (h.Get() == object) return;  // already returned
    // Deactivated before it is listed, so a Take made from an OnDisable handler cannot hand out
    // this same copy.
    object->SetActive(false);
    list.emplace_back(object);
}

void ObjectPool::Return(GameObject* object, float seconds) {
    Handle<GameObject> h(object);
    // The handle goes empty if the copy is deleted during the wait, but the pool is captured by
    // plain pointer and must outlive the delay.
    world_.Invoke(seconds, [this, h] {
        if (h) Return(h.Get());
    });
}

int ObjectPool::Prewarm(std::string_view templatePath, int count) {
    int made = 0;
    for (; made < count; ++made) {
        GameObject* g = world_.Instantiate(templatePath, nullptr, Vector3::Zero());
        if (!g) break;
        Adopt(*g, templatePath);
        // Recorded here so that TakeAsAuthored can use the idle copies from its first call;
        // emplace keeps a rotation already stored.
        authoredRotation_.emplace(std::string(templatePath), g->transform().rotation());
        Return(g);
    }
    return made;
}

std::size_t ObjectPool::IdleCount(std::string_view templatePath) const {
    auto it = copies_.find(templatePath);
    if (it == copies_.end()) return 0;
    std::size_t n = 0;
    // Handles of deleted copies stay listed until Take pops them, so the list's size would count
    // too many.
    for (auto& h : it->second.idle) n += h.Get() != nullptr;
    return n;
}

}  // namespace engine
