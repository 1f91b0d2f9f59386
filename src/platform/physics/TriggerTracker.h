#pragma once
// Private to the physics module: which colliders touch which trigger volumes, step to step,
// and which of those contacts are new. Buffers grow to the largest step seen, then stay.
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class BroadPhase;
class Collider;
struct ColliderProxy;

class TriggerTracker {
public:
    // Two colliders in the order they joined the world; pairs sort by that order, so that
    // events come out the same way on every run.
    struct Pair {
        std::uint64_t key;  // earlier serial in the high half
        Collider* first;
        Collider* second;
        bool operator<(const Pair& o) const { return key < o.key; }
    };

    TriggerTracker();
    // Finds the contacts of this step; `entered()` then holds those that were not there in
    // the previous step.
    // `grid`, when given, holds the proxies as they stand; without it every trigger is
    // tested against every collider.
    void Update(const std::vector<ColliderProxy>& proxies, BroadPhase* grid);
    std::span<const Pair> entered() const { return entered_; }
    // The collider left the world: it has no contacts any more (it enters anew if it comes
    // back). Its entries in entered() stay; whoever delivers them checks it is still there.
    void Forget(const Collider* collider);

private:
    // Trigger i and collider j, whose bounds meet: a contact unless the pair is not to count.
    void TestContact(const std::vector<ColliderProxy>& proxies, std::size_t i, std::size_t j);

    std::vector<Pair> previous_, current_, entered_;
};

}  // namespace engine
