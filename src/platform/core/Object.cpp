#include "platform/core/Object.h"

#include <vector>

namespace engine {
namespace {

// Slot table: index -> (pointer, generation). A freed slot bumps its generation so that old
// handles stop resolving, and goes on a free list for reuse.
struct Slot {
    Object* target = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
};

struct HandleTable {
    std::vector<Slot> slots{1};  // slot 0 is never used
    std::uint32_t freeHead = 0;

    HandleId Acquire(Object* o) {
        std::uint32_t index;
        if (freeHead != 0) {
            index = freeHead;
            freeHead = slots[index].nextFree;
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        }
        slots[index].target = o;
        return {index, slots[index].generation};
    }
    void Release(HandleId id) {
        Slot& s = slots[id.index];
        s.target = nullptr;
        ++s.generation;
        s.nextFree = freeHead;
        freeHead = id.index;
    }
    Object* Resolve(HandleId id) const {
        if (id.index == 0 || id.index >= slots.size()) return nullptr;
        const Slot& s = slots[id.index];
        return s.generation == id.generation ? s.target : nullptr;
    }
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() : id_(Table().Acquire(this)) {}
Object::~Object() { Table().Release(id_); }
Object* Object::Resolve(HandleId id) { return Table().Resolve(id); }

}  // namespace engine
