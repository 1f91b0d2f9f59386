#pragma once
// EventCenter: the game's one event bus. Components that hold no reference to each other talk
// through it: one registers a callback under an event name (GameEvents.h), another broadcasts the
// name with up to three arguments, and every listener is called at once, inside the broadcast.
//
// Contract:
// - All listeners of a name share one signature, the exact list of argument types, fixed by the
//   first registration. Adding or removing with another signature throws InvalidCastError and
//   changes nothing.
// - Broadcasting a name nobody listens to, or with other argument types, does nothing. The types
//   are deduced from the arguments: pass the listeners' exact types (a float, not a double; name
//   the pointer type when passing a derived pointer or no object:
//   Broadcast<HumanBase*, HumanBase*>(GameEvents::PlayerRebone, rescued, nullptr)).
// - Listeners are called in registration order over the list as it was when the broadcast began:
//   one added meanwhile is first called by the next broadcast, one removed meanwhile is still
//   called by this one. An exception from a listener leaves the broadcast; later listeners are not
//   called.
// - The same callback may be added twice and is then called twice; removal takes the last equal
//   one. A name left without listeners is dropped, so it may then be used with another signature.
// - Whoever adds a listener removes it. A listener whose receiver is a scene object or
//   component is also dropped once that receiver is deleted (never called after it), and one
//   added by a component already destroyed is refused (an assertion in debug builds); when a
//   world ends, the bus holds none of its components' listeners.
// Main thread only. Broadcasting allocates nothing; adding may (growing a list, a new name).
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "foundation/events/CallBackDelegate.h"
#include "foundation/events/EventTable.h"
#include "foundation/events/InvalidCastError.h"

class EventCenter {
public:
    template <class... Args>
    static void AddListener(std::string_view name, const Callback<Args...>& callback) {
        eventbus_detail::AddListener(name, SignatureOf<Args...>(), callback.Storage());
    }
    template <class... Args, class C>
    static void AddListener(std::string_view name, std::type_identity_t<C>* receiver,
                            void (C::*method)(Args...)) {
        AddListener(name, Callback<Args...>(receiver, method));
    }
    template <class... Args, class C>
    static void AddListener(std::string_view name, const std::type_identity_t<C>* receiver,
                            void (C::*method)(Args...) const) {
        AddListener(name, Callback<Args...>(receiver, method));
    }
    template <class... Args>
    static void AddListener(std::string_view name, void (*function)(Args...)) {
        AddListener(name, Callback<Args...>(function));
    }

    template <class... Args>
    static void RemoveListener(std::string_view name, const Callback<Args...>& callback) {
        eventbus_detail::RemoveListener(name, SignatureOf<Args...>(), callback.Storage());
    }
    template <class... Args, class C>
    static void RemoveListener(std::string_view name, std::type_identity_t<C>* receiver,
                               void (C::*method)(Args...)) {
        RemoveListener(name, Callback<Args...>(receiver, method));
    }
    template <class... Args, class C>
    static void RemoveListener(std::string_view name, const std::type_identity_t<C>* receiver,
                               void (C::*method)(Args...) const) {
        RemoveListener(name, Callback<Args...>(receiver, method));
    }
    template <class... Args>
    static void RemoveListener(std::string_view name, void (*function)(Args...)) {
        RemoveListener(name, Callback<Args...>(function));
    }

    template <class... Args>
    static void Broadcast(std::string_view name, const Args&... args) {
        static_assert(sizeof...(Args) <= 3, "events carry at most three arguments");
        static_assert((!std::is_null_pointer_v<Args> && ...),
                      "name the pointer type: Broadcast<HumanBase*>(name, nullptr)");
        static_assert((!std::is_array_v<Args> && ...), "events carry no arrays");
        eventbus_detail::Broadcast<Args...>(name, args...);
    }

    // Live listeners under the name; 0 when the name has no entry.
    static std::size_t ListenerCount(std::string_view name) {
        return eventbus_detail::ListenerCount(name);
    }
    // Live listeners under every name.
    static std::size_t TotalListenerCount() { return eventbus_detail::TotalListenerCount(); }
    // Empties the whole table. The game never does (the table lives for the run; a world's end
    // drops its components' listeners); the bus's own tests use it.
    static void Clear() { eventbus_detail::RemoveAllListeners(); }

private:
    template <class... Args>
    static const std::type_info& SignatureOf() {
        return typeid(eventbus_detail::Signature<Args...>);
    }
};
