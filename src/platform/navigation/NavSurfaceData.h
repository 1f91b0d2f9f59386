#pragma once
// Private to the navigation module: the Detour objects behind a NavSurface, and how areas,
// flags and filters are laid out.
//
// Polygon flags: bit n = "area n", so an agent's area mask is its filter's include mask.
// A closed doorway's polygons carry only kClosedDoorFlag, which every filter excludes.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

#include "platform/navigation/NavBuildInput.h"

namespace engine {

inline constexpr unsigned short kClosedDoorFlag = 0x8000;
inline constexpr int kMaxNavDoors = 30;
// The search nodes of a surface's query object.
inline constexpr int kNavQueryNodes = 2048;
// The version of how NavSurfaceBuild.cpp makes a surface from its input. Bump it with any
// change to its steps or constants: every bake made before then counts as stale.
inline constexpr unsigned kSurfaceRecipeVersion = 1;
inline constexpr unsigned short kAreaFlagsMask = 0x7FFF;

inline unsigned short AreaFlag(int area) { return static_cast<unsigned short>(1u << area); }

inline void SetFilterMask(dtQueryFilter& filter, int areaMask) {
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & kAreaFlagsMask));
    filter.setExcludeFlags(kClosedDoorFlag);
}

struct NavDoorPolys {
    int id = 0;
    bool open = false;
    std::vector<dtPolyRef> polys;
};

struct NavSurfaceData {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::vector<NavDoorPolys> doors;
    NavBuildSettings settings;
    int polygons = 0;
    int links = 0;

    NavSurfaceData() = default;
    NavSurfaceData(const NavSurfaceData&) = delete;
    NavSurfaceData& operator=(const NavSurfaceData&) = delete;
    ~NavSurfaceData() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

}  // namespace engine
