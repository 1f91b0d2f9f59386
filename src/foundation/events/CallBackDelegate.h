#pragma once
// Callback<Args...>: the listener of an event, a receiver object plus one of its methods, or a
// free (or static) function with a null receiver. Callback<> takes no argument, Callback<T> one,
// up to Callback<T, U, V>. Two callbacks are equal when they have the same receiver and the same
// method (or function).
//
// A Callback is a small trivially copyable value (no heap, no std::function): the method pointer is
// kept in a fixed buffer and a per-binding table of two function pointers knows how to call and
// compare it. The event bus stores callbacks of any signature in one list type, CallbackStorage, and
// only calls them through the signature it has checked.
#include <cassert>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "platform/core/Object.h"

namespace eventbus_detail {

struct ProbeClass;
// A member function pointer is two words on our ABI, whatever the class.
inline constexpr std::size_t kMethodBytes = sizeof(void (ProbeClass::*)());

struct CallbackStorage;

// Known for every binding, whatever its signature: what removal needs.
struct CallbackOpsBase {
    bool (*sameMethod)(const CallbackStorage& a, const CallbackStorage& b);
};

template <class... Args>
struct CallbackOps : CallbackOpsBase {
    void (*invoke)(const CallbackStorage& callback, Args... args);
};

struct CallbackStorage {
    void* receiver = nullptr;
    alignas(void*) unsigned char method[kMethodBytes] = {};
    // One table per (receiver class, method type): equal tables mean comparable methods.
    const CallbackOpsBase* ops = nullptr;
    // The receiver when it is a scene object or component: the bus drops the callback once
    // it is deleted. Empty for other receivers and free functions.
    engine::HandleId owner;
};

// Whether the callback's receiver was a scene object or component that is gone.
inline bool OwnerGone(const CallbackStorage& callback) {
    return callback.owner.index != 0 && engine::Object::Resolve(callback.owner) == nullptr;
}

inline bool SameCallback(const CallbackStorage& a, const CallbackStorage& b) {
    return a.ops == b.ops && a.receiver == b.receiver && a.ops != nullptr &&
           a.ops->sameMethod(a, b);
}

template <class Pointer>
Pointer LoadPointer(const CallbackStorage& callback) {
    static_assert(sizeof(Pointer) <= kMethodBytes && std::is_trivially_copyable_v<Pointer>);
    Pointer pointer;
    std::memcpy(&pointer, callback.method, sizeof pointer);
    return pointer;
}

template <class Pointer>
void StorePointer(CallbackStorage& callback, Pointer pointer) {
    static_assert(sizeof(Pointer) <= kMethodBytes && std::is_trivially_copyable_v<Pointer>);
    std::memcpy(callback.method, &pointer, sizeof pointer);
}

// Receiver is C or const C; Method is a pointer to a member function of C.
template <class Receiver, class Method, class... Args>
struct MemberBinding {
    static void Invoke(const CallbackStorage& callback, Args... args) {
        auto* receiver = static_cast<Receiver*>(callback.receiver);
        (receiver->*LoadPointer<Method>(callback))(std::forward<Args>(args)...);
    }
    static bool SameMethod(const CallbackStorage& a, const CallbackStorage& b) {
        return LoadPointer<Method>(a) == LoadPointer<Method>(b);
    }
    static constexpr CallbackOps<Args...> ops{{&SameMethod}, &Invoke};
};

template <class... Args>
struct FunctionBinding {
    using Function = void (*)(Args...);
    static void Invoke(const CallbackStorage& callback, Args... args) {
        LoadPointer<Function>(callback)(std::forward<Args>(args)...);
    }
    static bool SameMethod(const CallbackStorage& a, const CallbackStorage& b) {
        return LoadPointer<Function>(a) == LoadPointer<Function>(b);
    }
    static constexpr CallbackOps<Args...> ops{{&SameMethod}, &Invoke};
};

}  // namespace eventbus_detail

template <class... Args>
class Callback {
    static_assert(sizeof...(Args) <= 3, "events carry at most three arguments");
    static_assert((!std::is_rvalue_reference_v<Args> && ...),
                  "every listener receives the same arguments: rvalue references cannot be shared");

public:
    // The receiver must outlive its registration; a null receiver makes an empty callback that the
    // bus refuses.
    template <class C>
    Callback(std::type_identity_t<C>* receiver, void (C::*method)(Args...)) {
        Bind<C>(receiver, method);
    }
    template <class C>
    Callback(const std::type_identity_t<C>* receiver, void (C::*method)(Args...) const) {
        Bind<const C>(receiver, method);
    }
    Callback(void (*function)(Args...)) {
        assert(function != nullptr && "a callback needs a function");
        if (function == nullptr) return;
        eventbus_detail::StorePointer(storage_, function);
        storage_.ops = &eventbus_detail::FunctionBinding<Args...>::ops;
    }

    // Empty callbacks (null receiver or function) do nothing.
    void operator()(Args... args) const {
        if (storage_.ops == nullptr) return;
        static_cast<const eventbus_detail::CallbackOps<Args...>*>(storage_.ops)
            ->invoke(storage_, std::forward<Args>(args)...);
    }

    bool IsEmpty() const { return storage_.ops == nullptr; }
    const eventbus_detail::CallbackStorage& Storage() const { return storage_; }

    friend bool operator==(const Callback& a, const Callback& b) {
        return eventbus_detail::SameCallback(a.storage_, b.storage_);
    }

private:
    template <class Receiver, class Method>
    void Bind(Receiver* receiver, Method method) {
        assert(receiver != nullptr && method != nullptr && "a member callback needs its receiver");
        if (receiver == nullptr || method == nullptr) return;
        storage_.receiver = const_cast<void*>(static_cast<const void*>(receiver));
        eventbus_detail::StorePointer(storage_, method);
        storage_.ops = &eventbus_detail::MemberBinding<Receiver, Method, Args...>::ops;
        if constexpr (std::is_base_of_v<engine::Object, std::remove_const_t<Receiver>>) storage_.owner = receiver->Id();
    }

    eventbus_detail::CallbackStorage storage_;
};
