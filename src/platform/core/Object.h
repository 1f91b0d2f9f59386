#pragma once
// Base of everything the scene owns (objects and components). Each one has a slot in the
// handle table, so handles can tell when it is gone; the slot is released when the thing
// is really deleted, at the end of the frame in which it was destroyed.
#include <cstdint>

namespace engine {

struct HandleId {
    std::uint32_t index = 0;  // 0 is the empty handle
    std::uint32_t generation = 0;
    constexpr bool operator==(const HandleId&) const = default;
};

class Object;

namespace detail {
// A slot of the handle table: index -> (pointer, generation). A freed slot bumps its
// generation so that old handles stop resolving, and goes on a free list for reuse.
struct HandleSlot {
    Object* target = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
};
// Where the table's slots are now, for lookups inline (handles are read all over every
// frame). Plain values, set before the first object exists; only Object.cpp changes them.
struct HandleSlots {
    const HandleSlot* slots = nullptr;
    std::uint32_t count = 0;
};
extern constinit HandleSlots handleSlots;
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HandleId Id() const { return id_; }
    // True once Destroy was called on it (it still exists until the end of the frame).
    bool IsDestroying() const { return destroying_; }

    // Looks a live object up by id; nullptr once it has been deleted.
    static Object* Resolve(HandleId id) {
        const detail::HandleSlots& table = detail::handleSlots;
        if (id.index == 0 || id.index >= table.count) return nullptr;
        const detail::HandleSlot& s = table.slots[id.index];
        return s.generation == id.generation ? s.target : nullptr;
    }

protected:
    friend class World;
    bool destroying_ = false;

private:
    HandleId id_;
};

}  // namespace engine
