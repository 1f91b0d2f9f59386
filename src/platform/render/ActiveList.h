#pragma once
// Private to the render model: the active, enabled components of one type, in the order they
// were activated, across every world (users filter by world). Components add themselves when
// activated and leave when deactivated or deleted, so the renderer never scans the scene.
// Types spawned in play also count their components as they are made and deleted (Made,
// Deleted): the list then always has room for all of them, and activating a pooled effect
// never grows it.
#include <algorithm>
#include <span>
#include <vector>

namespace engine::detail {

template <class T>
class ActiveList {
public:
    static void Add(T* item) {
        auto& v = Items();
        if (std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
    }
    static void Remove(T* item) { std::erase(Items(), item); }
    static void Made() {
        auto& v = Items();
        if (++Existing() > v.capacity()) v.reserve(std::max(Existing(), 2 * v.capacity()));
    }
    static void Deleted() { --Existing(); }
    static std::span<T* const> All() { return Items(); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
    static std::size_t& Existing() {
        static std::size_t existing = 0;
        return existing;
    }
};

}  // namespace engine::detail
