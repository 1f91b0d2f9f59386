/*
 * Ties a World to its walkable surface and to the crowd that moves agents over it. A process-wide
 * registry lets an agent or a free function find the system from the World alone. Agents register
 * and unregister themselves into one list, and each remembers its index there. The crowd is built
 * on the surface's data, so installing a surface first drops the old crowd, then swaps the
 * surface, then places the listed agents in a new one. Door changes make agents with a path plan
 * again, and the crowd advances after the frame's update handlers.
 */
#include "platform/navigation/NavigationSystem.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/navigation/CrowdDriver.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavSceneInput.h"
#include "platform/navigation/NavSurfaceBake.h"
#include "platform/navigation/NavSurfaceData.h"

namespace engine {
namespace {

// A function-local static exists from its first use, so the registry does not depend on the order
// in which globals are initialised.
std::vector<std::pair<const World*, NavigationSystem*>>& Registry() {
    static std::vector<std::pair<const World*, NavigationSystem*>> registry;
    return registry;
}

// The agent's transform sits baseOffset above the surface: at height 1.5 with an offset of 0.5,
// the crowd is given height 1.0.
Vector3 SurfacePointOf(const NavAgent& agent) {
    return agent.transform().position() - Vector3{0, agent.baseOffset, 0};
}

}  // namespace

// The system enters the registry before it collects agents that are already live. No crowd exists
// yet, so they are merely listed and wait for SetSurface to place them.
NavigationSystem::NavigationSystem(World& world, int maxAgents) : world_(world), maxAgents_(maxAgents) {
    assert(!Of(world) && "one navigation system per World");
    assert(maxAgents > 0);
    agents_.reserve(static_cast<size_t>(maxAgents));
    Registry().emplace_back(&world, this);
    world.AddSystem(this);
    // Agents that went live before we were made.
    for (const auto& object : world.objects())
        for (const auto& c : object->components())
            if (auto* a = dynamic_cast<NavAgent*>(c.get()); a && a->isActiveAndEnabled()) Register(*a);
}

// Agents can outlive the system, so their back pointers are cleared. Register ignores an agent
// whose system_ is set; clearing it lets the agent join a later system.
NavigationSystem::~NavigationSystem() {
    world_.RemoveSystem(this);
    std::erase_if(Registry(), [this](const auto& entry) { return entry.second == this; });
    for (NavAgent* a : agents_) {
        a->system_ = nullptr;
        a->slot_ = -1;
        a->crowdIndex_ = -1;
    }
}

NavigationSystem* NavigationSystem::Of(const World& world) {
    for (auto& [w, n] : Registry())
        if (w == &world) return n;
    return nullptr;
}

// On failure the previous surface and crowd stay in place, because SetSurface is not reached.
bool NavigationSystem::BuildSurface(const NavBuildInput& input, std::string* error, std::string_view bakeName) {
    const bool baking = !bakeName.empty() && !SurfaceBakes().folder.empty();
    // While bakes are being written the old one is not read, so the new bake comes from a fresh
    // build.
    if (baking && !SurfaceBakes().write) {
        if (auto baked = ReadBake(input, bakeName)) {
            SetSurface(std::move(baked));
            // Set after SetSurface, which resets this flag to false.
            surfaceFromBake_ = true;
            return true;
        }
    }
    std::string reason;
    auto surface = NavSurface::Build(input, &reason);
    if (!surface) {
        log::Writef("navigation: the walkable surface was not built: %s", reason.c_str());
        if (error) *error = reason;
        return false;
    }
    // Must come before the next line, which moves the surface away. A failed write is logged and
    // the surface is still installed.
    if (baking && SurfaceBakes().write) WriteBake(*surface, input, bakeName);
    SetSurface(std::move(surface));
    return true;
}

std::unique_ptr<NavSurface> NavigationSystem::ReadBake(const NavBuildInput& input, std::string_view bakeName) const {
    const std::filesystem::path file = SurfaceBakeFile(bakeName);
    BakeRead read = ReadSurfaceBakeFile(file, input);
    if (read.status == BakeStatus::Stale || read.status == BakeStatus::Damaged)
        log::Writef("navigation: the baked surface %s is %s (%s); building the surface instead", file.c_str(),
                    read.status == BakeStatus::Stale ? "stale" : "damaged", read.why.c_str());
    // The explicit move is needed: a member of a local is not moved implicitly on return, and a
    // unique_ptr cannot be copied.
    return std::move(read.surface);
}

void NavigationSystem::WriteBake(const NavSurface& surface, const NavBuildInput& input, std::string_view bakeName) const {
    const std::filesystem::path file = SurfaceBakeFile(bakeName);
    std::string error;
    if (WriteSurfaceBakeFile(file, BakeSurface(surface, input), error))
        log::Writef("navigation: baked the walkable surface of %.*s into %s", int(bakeName.size()), bakeName.data(),
                    file.c_str());
    else
        log::Writef("navigation: the surface of %.*s was not baked: %s", int(bakeName.size()), bakeName.data(),
                    error.c_str());
}

// Passes no bake name, so this path neither reads nor writes a bake.
bool NavigationSystem::BuildSurfaceFromScene(const NavBuildSettings& settings, std::string* error) {
    NavBuildInput input;
    input.settings = settings;
    GatherNavBuildInput(world_, input);
    return BuildSurface(input, error);
}

// A null surface is allowed: it leaves the agents registered but without a crowd until another
// surface is set.
void NavigationSystem::SetSurface(std::unique_ptr<NavSurface> surface) {
    surfaceFromBake_ = false;
    for (NavAgent* a : agents_) a->crowdIndex_ = -1;
    crowd_.reset();
    surface_ = std::move(surface);
    if (!surface_) return;
    MakeCrowd(CapacityFor(agents_.size()));
}

// With the default limit of 1024, 5 agents give room for 9, while 1022 agents give 1024 rather
// than 1026.
int NavigationSystem::CapacityFor(std::size_t agents) const {
    return std::min(maxAgents_, static_cast<int>(agents) + kSpareAgents);
}

int NavigationSystem::crowdCapacity() const { return crowd_ ? crowd_->capacity : 0; }

// Needs a surface. Old crowd indices mean nothing in the new crowd, so they are reset first, and
// link flags are cleared because any crossing ended with the old crowd.
void NavigationSystem::MakeCrowd(int capacity) {
    for (NavAgent* a : agents_) a->crowdIndex_ = -1;
    crowd_.reset();
    crowd_ = std::make_unique<CrowdDriver>(surface_->data(), capacity);
    for (NavAgent* a : agents_) {
        a->onLink_ = a->approachingLink_ = false;
        crowd_->Add(*a, SurfacePointOf(*a));
    }
}

void NavigationSystem::Register(NavAgent& agent) {
    if (agent.system_) return;
    agent.system_ = this;
    agent.slot_ = static_cast<int>(agents_.size());
    agents_.push_back(&agent);
    if (!crowd_) return;
    // The agent is already in the list, so MakeCrowd places it with the rest and the early return
    // avoids adding it twice. A tenth agent in a crowd of 9 makes one of 18.
    if (static_cast<int>(agents_.size()) > crowd_->capacity && crowd_->capacity < maxAgents_) {
        const int grown = std::min(maxAgents_, 2 * crowd_->capacity);
        log::Writef("navigation: the crowd grows to %d agents", grown);
        MakeCrowd(grown);
        return;
    }
    crowd_->Add(agent, SurfacePointOf(agent));
}

// Disabling an agent drops its path, as it leaves the surface.
void NavigationSystem::Unregister(NavAgent& agent) {
    if (agent.system_ != this) return;
    if (crowd_) crowd_->Remove(agent);
    const auto index = static_cast<size_t>(agent.slot_);
    // The last agent fills the gap, which keeps removal constant-time but changes the list's
    // order. If the leaving agent is itself the last, these lines write its own slot back, so
    // slot_ becomes -1 only after the pop.
    agents_[index] = agents_.back();
    agents_[index]->slot_ = static_cast<int>(index);
    agents_.pop_back();
    agent.system_ = nullptr;
    agent.slot_ = -1;
    agent.hasPath_ = agent.arrived_ = agent.requestWaiting_ = false;
    agent.onLink_ = agent.approachingLink_ = false;
    agent.velocity_ = Vector3::Zero();
    agent.remaining_ = 0;
}

bool NavigationSystem::SetDoorOpen(int doorId, bool open) {
    // Paths are planned again only when the surface reports success.
    if (!surface_ || !surface_->SetDoorOpen(doorId, open)) return false;
    ReplanAll();
    return true;
}

void NavigationSystem::OpenAllDoors() {
    if (!surface_) return;
    surface_->OpenAllDoors();
    ReplanAll();
}

// Paths planned against the old doorways (partial ones in particular) are planned again.
void NavigationSystem::ReplanAll() {
    if (!crowd_) return;
    for (NavAgent* a : agents_)
        if (a->hasPath_ && a->crowdIndex_ >= 0) crowd_->RequestDestination(*a);
}

void NavigationSystem::AfterUpdate(World&, float deltaTime) {
    if (!crowd_ || deltaTime <= 0) {
        // With no crowd or no time passing, velocity requests are dropped rather than kept for a
        // later frame.
        for (NavAgent* a : agents_) a->velocityRequested_ = false;
        return;
    }
    crowd_->Update(agents_, deltaTime);
}

bool SamplePosition(Vector3 source, NavHit& hit, float maxDistance, int areaMask) {
    // Cleared first, so an early false does not leave an older result in the hit.
    hit = {};
    if (!World::HasCurrent()) return false;
    const NavigationSystem* n = NavigationSystem::Of(World::Current());
    return n && n->surface() && n->surface()->SamplePosition(source, hit, maxDistance, areaMask);
}

}  // namespace engine
