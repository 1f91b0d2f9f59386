#pragma once
// The world: every loaded scene object, the clocks, the seeded random source, the
// schedulers, and the frame loop. One world is current at a time (the one most recently
// made); game code reaches it through World::Current() or a component's world().
//
// Nothing changes the object list while it is walked: objects created during a frame are
// appended and first updated in the next frame; destroyed objects are removed at the end of
// the frame; a scene load requested during a frame happens at its end.
//
// Ending a world (its destructor) runs the lifecycle, in this order:
//   1. every object is deactivated, roots in scene order (persistent ones too), a parent
//      before its children: OnDisable runs, and the routines of each component stop;
//   2. every object is destroyed in the same order: OnDestroy runs, the backends drop it;
//      objects made by those handlers are deactivated and destroyed the same way;
//   3. delayed calls, tweens and routines still queued are dropped without running;
//   4. the objects are deleted;
//   5. the world-end hooks run (AddWorldEndHook): the game puts its match-wide state back as
//      a fresh program has it and the event bus drops the listeners of deleted components.
// So no listener, routine or timer outlives its component, what a handler keeps on
// deactivation is kept, and a process can play any number of worlds one after another.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/schedule/DelayedCalls.h"
#include "platform/schedule/RoutineScheduler.h"
#include "platform/schedule/Tweens.h"

namespace engine {

class ObjectPool;

// A backend stepped by the frame loop (physics, navigation, rendering, sound).
class IWorldSystem {
public:
    virtual ~IWorldSystem() = default;
    // After the FixedUpdate handlers of one physics step (trigger events are raised here).
    virtual void FixedStep(World&, float /*fixedDelta*/) {}
    // After the Update handlers (navigation agents move here).
    virtual void AfterUpdate(World&, float /*deltaTime*/) {}
    // After destruction and scene loads: the frame is final (drawing, sound).
    virtual void EndOfFrame(World&) {}
    // An object is about to be deleted: drop anything that refers to it.
    virtual void OnObjectDestroyed(GameObject&) {}
};

// Runs after every world has ended (step 5 above), in the order added. For the layers above
// the engine, which keep state of their own that belongs to a world's run.
void AddWorldEndHook(void (*hook)());

class World {
public:
    explicit World(std::uint32_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // ---- the frame ----
    // Runs one frame of `unscaledSeconds` real time (the headless driver passes 1/60).
    void Step(float unscaledSeconds);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    Random& random() { return random_; }
    // The seed the world was made with (the run's --seed).
    std::uint32_t seed() const { return seed_; }
    RoutineScheduler& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayed_; }
    Tweens& tweens() { return tweens_; }
    ObjectPool& pool() { return *pool_; }
    // An owner-less delayed call.
    void Invoke(float seconds, DelayedAction action);

    void AddSystem(IWorldSystem* system);
    void RemoveSystem(IWorldSystem* system);

    // ---- objects ----
    // A new live, active object in the current scene (under `parent` when given).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame (or after `delay` seconds of scaled time).
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component);
    // The object's root survives scene loads from now on.
    void MarkPersistent(GameObject* object);

    // First active object with that name / tag, in scene order; nullptr when none.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    // Bumped whenever an object may have become active or gained a component: a search by
    // type that found nothing finds nothing again while it stands still (one look instead of
    // a walk over every object).
    std::uint64_t findableVersion() const { return findableVersion_; }
    void NoteFindableChange() { ++findableVersion_; }
    // Components of type T on active objects, in scene order (a disabled component on an
    // active object counts, as does one whose Awake is running).
    template <class T>
    T* FindObjectOfType() const {
        for (auto& o : objects_) {
            if (!o->activeInHierarchy() || o->IsDestroying()) continue;
            for (auto& c : o->components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
        }
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out) const {
        for (auto& o : objects_) {
            if (!o->activeInHierarchy() || o->IsDestroying()) continue;
            for (auto& c : o->components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        }
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // ---- scenes and templates ----
    // Scene files by index (paths under the asset root, without ".json"). Defaults to the
    // list in "scenes/scenes.json".
    void SetSceneList(std::vector<std::string> scenePaths);
    int sceneCount() const { return static_cast<int>(scenePaths_.size()); }
    // The path of scene `index` ("scenes/level4"), empty when the list has no such scene.
    std::string_view scenePath(int index) const;
    // Replaces the loaded scene at the end of the frame; persistent objects stay.
    void LoadScene(int index);
    // Loads at once (start-up, tests). Returns false and logs the error on bad data.
    bool LoadSceneNow(int index);
    int activeSceneIndex() const { return activeScene_; }
    // The error of the last failed load, empty when it succeeded.
    const std::string& lastLoadError() const { return lastLoadError_; }

    // A live copy of a template resource (e.g. "Templates/Coin"); nullptr and a logged error
    // when the template is missing or bad.
    GameObject* Instantiate(std::string_view templatePath, Transform* parent, Vector3 position,
                            Quaternion rotation);
    // The same with the rotation the file gives the template's root, as its world rotation.
    GameObject* Instantiate(std::string_view templatePath, Transform* parent, Vector3 position);

    // ---- used by the engine's own parts ----
    void RegisterFrameComponent(Component* c);
    void QueueStart(Component* c);
    // A component that has not started became active: it, or one waiting in the start
    // queue since it went inactive, may start this frame.
    void NoteUnstartedActivation() { ++unstartedActivations_; }
    void AdoptObject(std::unique_ptr<GameObject> object, int scene);
    // Calls Awake/OnEnable on a freshly built subtree, in order.
    void BringLive(GameObject& root);
    // The same for every root of a loaded file: all of them are live and active before the
    // first handler runs, so a handler can find any object of the file.
    void BringLive(const std::vector<GameObject*>& roots);
    void DeleteUnbuilt(GameObject* root);
    int currentSceneForNewObjects() const { return activeScene_; }
    // True while the world is ending (its objects' last handlers run).
    bool ending() const { return ending_; }

private:
    std::uint64_t findableVersion_ = 0;

    void RunStarts();
    void RunPhysicsSteps();
    void RunFrameHandlers(std::uint8_t flag);
    void FlushDestroyed();
    void DestroyNow(GameObject& object);
    void ApplyPendingSceneLoad();
    void UnloadScene();
    void End();
    void DeactivateAll();
    void DestroyAll();
    void CompactLists();
    GameObject* InstantiateAt(std::string_view templatePath, Transform* parent, Vector3 position,
                              const Quaternion* rotation);

    Time time_;
    std::uint32_t seed_ = 1;
    Random random_;
    RoutineScheduler routines_;
    DelayedCalls delayed_;
    Tweens tweens_;
    std::unique_ptr<ObjectPool> pool_;
    std::vector<IWorldSystem*> systems_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Components by the per-frame handler they override (Update, LateUpdate, FixedUpdate), each
    // list in the order they were added: a pass walks only those with its handler.
    std::vector<Component*> frameLists_[3];
    void ClearFrameSlots(Component& c);
    std::vector<Handle<Component>> pendingStart_;
    // The start queue is walked only after an activation since the last walk: the entries
    // left in it (components that went inactive before their start) wait for one, and a
    // walk of them every frame cost a handle lookup each.
    std::uint64_t unstartedActivations_ = 0;
    std::uint64_t activationsAtLastStartWalk_ = 0;
    std::vector<HandleId> destroyQueue_;
    bool listsDirty_ = false;
    double fixedAccumulator_ = 0;

    std::vector<std::string> scenePaths_;
    int activeScene_ = 0;
    int pendingScene_ = -1;
    std::string lastLoadError_;
    World* previous_ = nullptr;
    bool ending_ = false;
};

}  // namespace engine
