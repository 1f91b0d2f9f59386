#pragma once
// The navigation of a World: its walkable surface and the crowd of agents on it.
//
// Make one after the World and destroy it first:
//     engine::NavigationSystem navigation(world);
//     navigation.BuildSurface(input);   // when the level loads
// Agents join while enabled; agents that joined before the surface existed are placed on it
// when it is built. After the frame's Update handlers (World::Step) the crowd moves them.
//
// The crowd is sized to the level: room for the agents enabled when the surface is built and
// a few more. An agent beyond that makes a crowd twice the size (every agent is placed anew,
// the log says "navigation: the crowd grows to N agents"), up to `maxAgents`.
//
// Cost per frame on the 40 × 40 benchmark level (bench/physics_navigation): about 3 µs for 5
// agents, 0.2 ms for 100; the frame a door opens (5 agents planning again) about 17 µs.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"
#include "platform/navigation/NavSurface.h"

namespace engine {

class NavAgent;
struct CrowdDriver;

class NavigationSystem final : public IWorldSystem {
public:
    // The most agents a crowd may grow to (a limit, not what is set aside).
    static constexpr int kDefaultMaxAgents = 1024;
    // Room kept in a new crowd beyond the agents already there.
    static constexpr int kSpareAgents = 4;

    explicit NavigationSystem(World& world, int maxAgents = kDefaultMaxAgents);
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // The navigation of `world`, or null when it has none.
    static NavigationSystem* Of(const World& world);

    // Builds and installs a new surface (the previous one goes; agents are placed anew).
    // False, with the reason logged and in `error`, when it cannot be built. With a
    // `bakeName` (a level's scene, "scenes/level4"), the bake of that name is read instead
    // when it was made from this very input (NavSurfaceBake.h); a stale or damaged one is
    // logged and the surface built. While bakes are being written, it is built and baked.
    bool BuildSurface(const NavBuildInput& input, std::string* error = nullptr, std::string_view bakeName = {});
    // The same from the loaded scene's colliders and links (GatherNavBuildInput).
    bool BuildSurfaceFromScene(const NavBuildSettings& settings = {}, std::string* error = nullptr);
    void SetSurface(std::unique_ptr<NavSurface> surface);
    NavSurface* surface() const { return surface_.get(); }
    // Whether the current surface was read from a bake rather than built.
    bool surfaceFromBake() const { return surfaceFromBake_; }

    // Opens or closes a doorway; agents with a destination plan their paths again.
    bool SetDoorOpen(int doorId, bool open);
    // Opens every doorway: what the level asks for once its doors are down.
    void OpenAllDoors();

    int agentCount() const { return static_cast<int>(agents_.size()); }
    int maxAgents() const { return maxAgents_; }
    // Agents the current crowd has room for (0 without a surface).
    int crowdCapacity() const;

    // IWorldSystem: the crowd moves after the Update handlers.
    void AfterUpdate(World& world, float deltaTime) override;

private:
    friend class NavAgent;
    friend struct CrowdDriver;
    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    void ReplanAll();
    // The named bake's surface, when there is a good one; logs a stale or damaged one.
    std::unique_ptr<NavSurface> ReadBake(const NavBuildInput& input, std::string_view bakeName) const;
    void WriteBake(const NavSurface& surface, const NavBuildInput& input, std::string_view bakeName) const;
    // A new crowd with room for `capacity` agents; every agent on the surface joins it.
    void MakeCrowd(int capacity);
    int CapacityFor(std::size_t agents) const;

    World& world_;
    int maxAgents_;
    std::unique_ptr<NavSurface> surface_;
    bool surfaceFromBake_ = false;
    std::unique_ptr<CrowdDriver> crowd_;
    std::vector<NavAgent*> agents_;
};

// The nearest surface point, on the current world's surface (false when it has none).
bool SamplePosition(Vector3 source, NavHit& hit, float maxDistance, int areaMask = kNavAllAreas);

void RegisterNavigationComponents();

}  // namespace engine
