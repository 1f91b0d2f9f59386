#pragma once
// A reference to a scene object or component that reads as empty once its target has been
// destroyed (after the end of the frame of the Destroy call). Cheap to copy, never dangles.
#include "platform/core/Object.h"

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : id_(target ? static_cast<const Object*>(target)->Id() : HandleId{}) {}

    T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // "Has it been destroyed?" for a handle that once held something.
    bool IsEmpty() const { return Get() == nullptr; }
    void Reset() { id_ = {}; }
    HandleId Id() const { return id_; }

    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    HandleId id_;
};

}  // namespace engine
