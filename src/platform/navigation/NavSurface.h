#pragma once
// A level's walkable surface (a Recast/Detour navigation mesh behind this interface): built
// once when the level loads, queried for paths and nearest points, doors opened at run time.
//
// Costs measured on a 40 × 40 unit level with 50 obstacles (bench/physics_navigation): the
// build about 8 ms; opening a door is a few polygon flag writes (well under a microsecond);
// a path across the level about 10 µs.
#include <array>
#include <memory>
#include <string>

#include "platform/math/Vector3.h"
#include "platform/navigation/NavBuildInput.h"

namespace engine {

struct NavSurfaceData;

struct NavHit {
    Vector3 position;  // the nearest point on the surface
    float distance = 0;
    bool hit = false;
};

enum class NavPathStatus { Complete, Partial, Invalid };

// A path as corner points, start and end included. Fixed capacity: no allocation.
struct NavPath {
    static constexpr int kMaxCorners = 64;
    std::array<Vector3, kMaxCorners> corners;
    int cornerCount = 0;
    NavPathStatus status = NavPathStatus::Invalid;
    float Length() const;
};

class NavSurface {
public:
    // Builds the surface; null and `error` set (with what was wrong) when it cannot.
    static std::unique_ptr<NavSurface> Build(const NavBuildInput& input, std::string* error = nullptr);
    ~NavSurface();
    NavSurface(const NavSurface&) = delete;
    NavSurface& operator=(const NavSurface&) = delete;

    // The nearest point of the surface on the areas of `areaMask` within `maxDistance` of
    // `source` (searched in a box of that half size); false when there is none.
    bool SamplePosition(Vector3 source, NavHit& hit, float maxDistance, int areaMask = kNavAllAreas) const;
    // The shortest path over the areas of `areaMask`. Partial: the destination cannot be
    // reached and the path ends at the reachable point nearest to it. Invalid: the start or
    // the destination is not within 2 units of the surface.
    NavPathStatus CalculatePath(Vector3 from, Vector3 to, int areaMask, NavPath& path) const;

    // Doors: closed when built. Opening makes the doorway walkable at once (no rebuild).
    // False when no door has that id.
    bool SetDoorOpen(int doorId, bool open);
    bool IsDoorOpen(int doorId) const;
    void OpenAllDoors();
    int doorCount() const;

    int polygonCount() const;
    int linkCount() const;
    const NavBuildSettings& settings() const;

    // The library's objects, for the navigation module's own code.
    NavSurfaceData& data() const { return *data_; }
    // A surface over objects the module made (a bake read back).
    static std::unique_ptr<NavSurface> FromData(std::unique_ptr<NavSurfaceData> data);

private:
    explicit NavSurface(std::unique_ptr<NavSurfaceData> data);
    std::unique_ptr<NavSurfaceData> data_;
};

}  // namespace engine
