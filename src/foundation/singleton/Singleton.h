#pragma once
// The base of the game's managers: `T::Instance()` finds the one T of the loaded scenes, or
// makes one on a persistent object named "(singleton) " + T's type name.
//
//   class AudioManager : public Singleton<AudioManager> { ... };
//   AudioManager::Instance()->PlayAudio(1);
//
// A T found in a scene belongs to it and goes with it; the next Instance() after a scene
// change finds the new scene's T. A created T survives every scene load. Once any T has been
// destroyed, IsDestroy() stays true for the rest of the run; it plays no part in the lookup.
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/core/World.h"
#include "platform/data/ComponentTypes.h"

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        // Re-entrant: a lookup from inside T's Awake (while it is being created below) finds
        // the component being added through the scene search.
        std::lock_guard<std::recursive_mutex> guard(lock_);
        if (instance_.IsEmpty()) instance_ = engine::World::Current().FindObjectOfType<T>();
        if (instance_.IsEmpty()) {
            engine::World& world = engine::World::Current();
            engine::GameObject* holder = world.CreateObject("(singleton) " + engine::ComponentTypeName(typeid(T)));
            T* created = holder->AddComponent<T>();
            world.MarkPersistent(holder);
            instance_ = created;
        }
        return instance_.Get();
    }

    static bool IsDestroy() { return applicationIsQuitting_; }

protected:
    // Runs when the engine deletes the component, after every handler: the derived types'
    // OnDestroy overrides cannot skip it.
    ~Singleton() override { applicationIsQuitting_ = true; }

private:
    static inline engine::Handle<T> instance_;
    static inline std::recursive_mutex lock_;
    static inline bool applicationIsQuitting_ = false;
};
