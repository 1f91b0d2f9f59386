/*
 * Keeps the scene objects and drives them frame by frame, from creation to deletion. Objects enter
 * objects_ through CreateObject or AdoptObject and are then brought live; their components wait in
 * pendingStart_ and in the frame lists, which Step walks phase by phase. Destroy calls just fill
 * destroyQueue_: FlushDestroyed later runs the handlers, blanks the frame slots and frees the
 * memory, and CompactLists closes the gaps. Scene loads and templates share one path, which builds
 * the file first and then brings its roots live.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneBuilder.h"

namespace engine {
namespace {
World* current = nullptr;
// At steps of 0.02 s this covers 0.16 s of scaled time: a frame of 0.5 s runs 8 steps and the
// other 0.34 s is lost to physics.
constexpr int kMaxPhysicsStepsPerFrame = 8;  // a long frame must not snowball
// Handlers that run while a world ends may make objects; they are ended in further rounds,
// up to this many (a handler that makes one every time would otherwise never let go).
constexpr int kMaxEndRounds = 4;

// A static inside the function is built on first use, so a hook can be added even while other
// globals are still being constructed.
std::vector<void (*)()>& WorldEndHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}
}  // namespace

void AddWorldEndHook(void (*hook)()) {
    auto& hooks = WorldEndHooks();
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

// previous_ takes the old current world before the body replaces it, so worlds nest like a stack.
// The reserved sizes are starting room, not limits.
World::World(std::uint32_t seed) : seed_(seed), random_(seed), previous_(current) {
    current = this;
    pool_ = std::make_unique<ObjectPool>(*this);
    objects_.reserve(1024);
    for (auto& list : frameLists_) list.reserve(2048);
    pendingStart_.reserve(256);
    destroyQueue_.reserve(256);
}

// The hooks come last, when this world's objects are gone and the earlier world, if there was one,
// is current again.
World::~World() {
    End();
    if (current == this) current = previous_;
    for (void (*hook)() : WorldEndHooks()) hook();
}

// The order is the one World.h documents.
void World::End() {
    ending_ = true;
    // Handlers of this world's objects reach it as the current one.
    World* const outer = current;
    current = this;
    // An object made by an OnDestroy handler in round one is ended in round two. What is still
    // there after the last round is deleted below without a further round.
    for (int round = 0; round < kMaxEndRounds && !objects_.empty(); ++round) {
        DeactivateAll();
        DestroyAll();
    }
    // Emptied after the handlers have run, so calls, tweens and routines they queued are dropped
    // too.
    routines_.StopAll();
    delayed_.Clear();
    tweens_.Clear();
    pool_.reset();
    objects_.clear();
    for (auto& list : frameLists_) list.clear();
    pendingStart_.clear();
    current = outer;
}

void World::DeactivateAll() {
    // By id, not by pointer: a handler may deactivate or destroy others, or make new objects.
    std::vector<HandleId> roots;
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->pendingDelete_) roots.push_back(o->Id());
    for (HandleId id : roots)
        if (auto* g = static_cast<GameObject*>(Object::Resolve(id)); g && g->live_) g->RefreshHierarchy(false);
}

void World::DestroyAll() {
    FlushDestroyed();
    // The count is taken once, so objects that OnDestroy handlers append are left for the next
    // round of End. The walk goes by index because such an append may move the vector's storage.
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count && i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.transform().parent() && !o.pendingDelete_) DestroyNow(o);
    }
    FlushDestroyed();
    destroyQueue_.clear();
    // Needed besides the flush, which returns early on an empty queue and would then leave the
    // objects destroyed by the loop in the list.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->pendingDelete_; });
}

// Precondition: a world exists. Where that is not certain, ask HasCurrent first.
World& World::Current() { return *current; }
bool World::HasCurrent() { return current != nullptr; }

// ---------------------------------------------------------------------------------------
// The frame. Each phase is one line; the order is the contract of Component.h.
void World::Step(float unscaledSeconds) {
    // Clocks: real time advances; scaled time follows the global time scale.
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaledSeconds;
    // At a time scale of 0.5 a frame of 1/60 s advances scaled time by 1/120 s. At 0 physics gets
    // no new time, yet Update and LateUpdate still run with a zero delta.
    time_.deltaTime = unscaledSeconds * time_.timeScale;
    time_.unscaledTime += unscaledSeconds;
    time_.time += time_.deltaTime;
    // Components made since the last frame get Start before anything else runs them.
    RunStarts();
    // Physics steps of a fixed 0.02 s of scaled time: FixedUpdate, then triggers.
    RunPhysicsSteps();
    // Game logic, then the backends that follow it (navigation agents).
    RunFrameHandlers(detail::kUpdate);
    // Systems are called in the order added. A callback must not add or remove systems, since that
    // would invalidate this walk.
    for (IWorldSystem* s : systems_) s->AfterUpdate(*this, time_.deltaTime);
    // Stepped routines, delayed calls and tweens.
    routines_.Tick(time_.deltaTime, unscaledSeconds, time_.frameCount);
    delayed_.Tick(time_.deltaTime, unscaledSeconds, time_.frameCount);
    tweens_.Tick(time_.deltaTime, unscaledSeconds, time_.frameCount);
    RunFrameHandlers(detail::kLateUpdate);
    // End of frame: deferred destruction, then a requested scene load.
    FlushDestroyed();
    ApplyPendingSceneLoad();
    // Done between passes, after the destruction and loading that leave gaps, because a handler
    // pass relies on positions in the lists staying put.
    CompactLists();
    for (IWorldSystem* s : systems_) s->EndOfFrame(*this);
}

void World::RunStarts() {
    if (unstartedActivations_ == activationsAtLastStartWalk_) return;
    // Noted before the walk: an activation caused by a Start handler below raises the counter past
    // this value, so the next frame walks the queue again.
    activationsAtLastStartWalk_ = unstartedActivations_;
    const std::size_t count = pendingStart_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, not a reference: Start may queue more components and move the vector's storage.
        Handle<Component> h = pendingStart_[i];
        Component* c = h.Get();
        bool keep = c && !c->started_;
        if (keep && c->active_) {
            c->started_ = true;
            c->Start();
            keep = false;
        }
        // Kept entries slide to the front. With A started, B inactive and C starting now, whose
        // Start queues D, B moves to slot 0 and the erase of slots 1 and 2 leaves B, D.
        if (keep) pendingStart_[kept++] = h;
    }
    // Entries queued by the Start handlers above stay, after the kept ones.
    pendingStart_.erase(pendingStart_.begin() + static_cast<std::ptrdiff_t>(kept),
                        pendingStart_.begin() + static_cast<std::ptrdiff_t>(count));
}

void World::RunPhysicsSteps() {
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    // Frames of 1/60 s with steps of 0.02 s give no step in the first frame and one in each of the
    // next five. In the sixth the sum should be exactly 0.02; the 1e-6 lets the step run even if
    // rounding left it slightly short.
    while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-6 && steps < kMaxPhysicsStepsPerFrame) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        ++steps;
        RunFrameHandlers(detail::kFixedUpdate);
        for (IWorldSystem* s : systems_) s->FixedStep(*this, time_.fixedDeltaTime);
    }
    // Time still owed after the last allowed step is dropped, not carried into later frames.
    if (steps == kMaxPhysicsStepsPerFrame && fixedAccumulator_ >= time_.fixedDeltaTime) fixedAccumulator_ = 0;
}

namespace {
// The indices must match the order of kFlags in RegisterFrameComponent, which fills the same
// lists.
int FrameListOf(std::uint8_t flag) { return flag == detail::kUpdate ? 0 : (flag == detail::kLateUpdate ? 1 : 2); }
}  // namespace

void World::RunFrameHandlers(std::uint8_t flag) {
    const std::vector<Component*>& list = frameLists_[FrameListOf(flag)];
    // Components registered during the pass lie beyond this count and are not visited. Those
    // destroyed during it turn into null slots instead of being erased, so no neighbour is
    // skipped.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // A component added in Update is already in the LateUpdate list this frame, but stays
        // unstarted until the next RunStarts and is passed over.
        if (!c || !c->active_ || !c->started_) continue;
        switch (flag) {
            case detail::kUpdate: c->Update(); break;
            case detail::kLateUpdate: c->LateUpdate(); break;
            default: c->FixedUpdate(); break;
        }
    }
}

void World::Invoke(float seconds, DelayedAction action) {
    delayed_.Add({}, seconds, std::move(action), time_.frameCount);
}

// Adding a system twice has no effect. The world keeps a bare pointer and does not own it, so a
// system must be removed before it is deleted.
void World::AddSystem(IWorldSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end())
        systems_.push_back(system);
}

void World::RemoveSystem(IWorldSystem* system) { std::erase(systems_, system); }

// ---------------------------------------------------------------------------------------
// Objects

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    // Ties the object to the active scene: as a root it goes when that scene is unloaded, unless
    // MarkPersistent changes the value.
    raw->scene_ = activeScene_;
    objects_.push_back(std::move(object));
    // Passing false keeps the local values, so the object is placed relative to its parent.
    if (parent) raw->transform().SetParent(parent, false);
    raw->live_ = true;
    const Transform* p = raw->transform().parent();
    raw->RefreshHierarchy(p ? p->gameObject().activeInHierarchy() : true);
    return raw;
}

// Takes ownership but leaves the object not live: the caller finishes the subtree and then calls
// BringLive.
void World::AdoptObject(std::unique_ptr<GameObject> object, int scene) {
    object->scene_ = scene;
    objects_.push_back(std::move(object));
    NoteFindableChange();
}

void World::BringLive(GameObject& root) {
    // Every object of the subtree is live before the first handler runs, so handlers can
    // look up their siblings and children.
    struct Mark {
        static void Live(GameObject& g) {
            g.live_ = true;
            for (Transform* c : g.transform().children()) Live(c->gameObject());
        }
    };
    Mark::Live(root);
    const Transform* p = root.transform().parent();
    root.RefreshHierarchy(p ? p->gameObject().activeInHierarchy() : true);
}

void World::BringLive(const std::vector<GameObject*>& roots) {
    for (GameObject* r : roots) {
        const Transform* p = r->transform().parent();
        r->MarkLive(p ? p->gameObject().activeInHierarchy() : true);
    }
    // The parent's state is read again, not kept from the first pass, because handlers of an
    // earlier root may have changed it.
    for (GameObject* r : roots) {
        const Transform* p = r->transform().parent();
        r->RefreshHierarchy(p ? p->gameObject().activeInHierarchy() : true);
    }
}

void World::DeleteUnbuilt(GameObject* root) {
    // Components attached while building are already in the frame list: their slots are
    // cleared here, or the next frame would call into freed memory.
    struct Mark {
        static void Dead(World& world, GameObject& g) {
            g.pendingDelete_ = true;
            for (auto& c : g.components_) world.ClearFrameSlots(*c);
            for (Transform* c : g.transform().children()) Dead(world, c->gameObject());
        }
    };
    if (!root) return;
    // Detached first, or the surviving parent would keep a pointer to a freed child. No OnDestroy
    // is called on this path.
    root->transform().SetParent(nullptr, false);
    Mark::Dead(*this, *root);
    listsDirty_ = true;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->pendingDelete_; });
}

// A component with Update and FixedUpdate gets a slot in lists 0 and 2. Register each component
// once: a second call would overwrite the slot numbers and leave the first entries beyond the
// reach of ClearFrameSlots.
void World::RegisterFrameComponent(Component* c) {
    constexpr std::uint8_t kFlags[3] = {detail::kUpdate, detail::kLateUpdate, detail::kFixedUpdate};
    for (int k = 0; k < 3; ++k) {
        if (!(c->frameFlags_ & kFlags[k])) continue;
        c->frameSlots_[k] = static_cast<int>(frameLists_[k].size());
        frameLists_[k].push_back(c);
    }
}

// Blanks the entries without erasing them, as a pass may be walking the list. Callers also set
// listsDirty_ so that CompactLists removes the gaps.
void World::ClearFrameSlots(Component& c) {
    for (int k = 0; k < 3; ++k) {
        if (c.frameSlots_[k] < 0) continue;
        frameLists_[k][static_cast<std::size_t>(c.frameSlots_[k])] = nullptr;
        c.frameSlots_[k] = -1;
    }
}

void World::QueueStart(Component* c) { pendingStart_.emplace_back(c); }

void World::Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        // The handle turns empty if the object is deleted before the delay ends, and the call then
        // does nothing. Delayed calls tick before the flush in Step, so the object goes in the
        // frame the delay runs out.
        Handle<GameObject> h(object);
        Invoke(delay, [this, h] {
            if (h) Destroy(h.Get());
        });
        return;
    }
    // Keeps an object from being queued twice.
    if (object->destroying_) return;
    object->destroying_ = true;
    destroyQueue_.push_back(object->Id());
}

void World::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    component->destroying_ = true;
    destroyQueue_.push_back(component->Id());
}

void World::MarkPersistent(GameObject* object) {
    if (!object) return;
    // Marking the root is enough: UnloadScene tests roots alone, and children live or go with
    // theirs. The value -1 is what it skips.
    object->transform().root().gameObject().scene_ = -1;
}

void World::FlushDestroyed() {
    // OnDestroy handlers may destroy more: the queue grows while we walk it.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        // An id resolves to null when its object was already deleted, for instance a component
        // whose removal came earlier in this queue.
        Object* o = Object::Resolve(destroyQueue_[i]);
        if (!o) continue;
        if (auto* g = dynamic_cast<GameObject*>(o)) {
            if (!g->pendingDelete_) DestroyNow(*g);
            continue;
        }
        auto* c = static_cast<Component*>(o);
        GameObject& owner = c->gameObject();
        // DestroyNow has already taken over the components of such an owner; going on would call
        // OnDestroy twice.
        if (owner.pendingDelete_) continue;
        c->RefreshActive();
        c->OnDestroy();
        ClearFrameSlots(*c);
        listsDirty_ = true;
        std::erase_if(owner.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    if (destroyQueue_.empty()) return;
    destroyQueue_.clear();
    // Objects are freed after the whole queue is done, so handlers of later entries can still
    // reach those destroyed earlier.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->pendingDelete_; });
}

// Runs the handlers and unlinks the object, but frees nothing: the caller erases whatever has
// pendingDelete_ set. The flag is raised first, so the checks elsewhere keep a handler from
// bringing about a second destruction.
void World::DestroyNow(GameObject& object) {
    object.pendingDelete_ = true;
    object.destroying_ = true;
    object.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        c->destroying_ = true;
        c->RefreshActive();
        c->OnDestroy();
        ClearFrameSlots(*c);
    }
    for (IWorldSystem* s : systems_) s->OnObjectDestroyed(object);
    listsDirty_ = true;
    // Children go with their parent.
    for (std::size_t i = 0; i < object.transform().children().size(); ++i) {
        GameObject& child = object.transform().children()[i]->gameObject();
        if (!child.pendingDelete_) DestroyNow(child);
    }
    Transform* parent = object.transform().parent();
    // A parent that is going too keeps its list, since the loop above is walking it by index:
    // taking out the first of A, B, C would move B to slot 0 and the walk would go on with C.
    if (parent && !parent->gameObject().pendingDelete_) parent->RemoveChild(&object.transform());
}

void World::CompactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    for (int k = 0; k < 3; ++k) {
        std::vector<Component*>& list = frameLists_[k];
        std::erase(list, nullptr);
        // Erasing shifts the later entries: in a, null, b the slot of b goes from 2 to 1. With a
        // stale number ClearFrameSlots would blank another component's entry.
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->frameSlots_[k] = static_cast<int>(i);
    }
}

GameObject* World::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy() && !o->IsDestroying() && o->name == name) return o.get();
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy() && !o->IsDestroying() && o->tag == tag) return o.get();
    return nullptr;
}

// Appends to `out` without clearing it, so a caller that reuses the vector empties it first.
void World::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy() && !o->IsDestroying() && o->tag == tag) out.push_back(o.get());
}

// ---------------------------------------------------------------------------------------
// Scenes and templates

void World::SetSceneList(std::vector<std::string> scenePaths) { scenePaths_ = std::move(scenePaths); }

// The view points into scenePaths_ and is good until the list is replaced. The default list is
// read by the first load; before that, without SetSceneList, the result is empty.
std::string_view World::scenePath(int index) const {
    if (index < 0 || index >= sceneCount()) return {};
    return scenePaths_[static_cast<size_t>(index)];
}

// The last request of a frame wins. The index is checked when the load runs, and a negative one
// requests nothing.
void World::LoadScene(int index) { pendingScene_ = index; }

void World::ApplyPendingSceneLoad() {
    if (pendingScene_ < 0) return;
    int index = pendingScene_;
    // Reset before loading, so a LoadScene call from an Awake handler of the new scene stands as a
    // request for a later frame.
    pendingScene_ = -1;
    LoadSceneNow(index);
}

void World::UnloadScene() {
    // Destroy calls still pending (persistent objects among them) are carried out first.
    FlushDestroyed();
    for (auto& o : objects_)
        if (!o->transform().parent() && o->scene_ != -1 && !o->pendingDelete_) DestroyNow(*o);
    destroyQueue_.clear();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->pendingDelete_; });
    CompactLists();
}

// Not to be called from a frame handler: UnloadScene compacts the lists that RunFrameHandlers
// would be walking by a fixed count.
bool World::LoadSceneNow(int index) {
    if (scenePaths_.empty()) scenePaths_ = data::ReadSceneList();
    if (index < 0 || index >= sceneCount()) {
        lastLoadError_ = "scene index " + std::to_string(index) + " is not in the scene list (" +
                         std::to_string(sceneCount()) + " scenes)";
        log::Write(lastLoadError_);
        return false;
    }
    // Comes after the index check, so a bad index leaves the loaded scene in place. A file that
    // fails to build is found out later, when the old scene is already gone.
    UnloadScene();
    // Set before the handlers run, so objects they create belong to the new scene.
    activeScene_ = index;
    std::vector<GameObject*> roots;
    auto error = data::BuildFile(*this, scenePaths_[static_cast<size_t>(index)], index, nullptr, roots);
    if (error) {
        lastLoadError_ = error->ToString();
        log::Write(lastLoadError_);
        return false;
    }
    lastLoadError_.clear();
    BringLive(roots);
    return true;
}

GameObject* World::Instantiate(std::string_view templatePath, Transform* parent, Vector3 position,
                               Quaternion rotation) {
    return InstantiateAt(templatePath, parent, position, &rotation);
}

GameObject* World::Instantiate(std::string_view templatePath, Transform* parent, Vector3 position) {
    return InstantiateAt(templatePath, parent, position, nullptr);
}

GameObject* World::InstantiateAt(std::string_view templatePath, Transform* parent, Vector3 position,
                                 const Quaternion* rotation) {
    std::vector<GameObject*> roots;
    auto error = data::BuildFile(*this, std::string(templatePath), activeScene_, parent, roots);
    if (error || roots.empty()) {
        log::Write(error ? error->ToString() : std::string(templatePath) + ": template has no object");
        return nullptr;
    }
    // A template is expected to have one root: the first is the one placed, brought live and
    // returned.
    GameObject* root = roots.front();
    // Read before placing: the file's local rotation is then applied as a world rotation, so a
    // turned parent does not turn the copy.
    const Quaternion authored = root->transform().localRotation();
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation ? *rotation : authored);
    // Placed first, so Awake and OnEnable already see the final position and rotation.
    BringLive(*root);
    return root;
}

}  // namespace engine
