/*
 * Gives each Object a slot in one process-wide table when constructed and frees it when destroyed,
 * so a stale id can be rejected without touching the deleted object. Freed slots are chained
 * through nextFree and reused last freed first; 0 ends the chain.
 */
#include "platform/core/Object.h"

#include <vector>

namespace engine {

constinit detail::HandleSlots detail::handleSlots;

namespace {

struct HandleTable {
    std::vector<detail::HandleSlot> slots{1};  // slot 0 is never used
    std::uint32_t freeHead = 0;

    HandleId Acquire(Object* o) {
        std::uint32_t index;
        if (freeHead != 0) {
            index = freeHead;
            freeHead = slots[index].nextFree;
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
            // Needed only when the vector grows: reusing a slot changes neither its address nor
            // the count.
            Publish();
        }
        slots[index].target = o;
        return {index, slots[index].generation};
    }
    void Release(HandleId id) {
        detail::HandleSlot& s = slots[id.index];
        s.target = nullptr;
        // An id {5, 1} stops matching once slot 5 moves to generation 2, even after another object
        // takes the slot.
        ++s.generation;
        s.nextFree = freeHead;
        freeHead = id.index;
    }
    // The slots may have moved: lookups read them from here.
    void Publish() const {
        detail::handleSlots.slots = slots.data();
        detail::handleSlots.count = static_cast<std::uint32_t>(slots.size());
    }
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() : id_(Table().Acquire(this)) {}
Object::~Object() { Table().Release(id_); }

}  // namespace engine
