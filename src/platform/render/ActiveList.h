#pragma once
// Private to the render model: the active, enabled components of one type, in the order they
// were activated, across every world (users filter by world). Components add themselves when
// activated and leave when deactivated or deleted, so the renderer never scans the scene.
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
    static std::span<T* const> All() { return Items(); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace engine::detail
