/*
 * Answers walkable-surface questions from a Detour mesh: the nearest surface point, a path between
 * two points, and which doors are open. Each query builds its own filter from the caller's area
 * mask and runs it through the one query object held in the surface's data. Doors change polygon
 * flags in that same mesh, so a path computed earlier does not follow a later door change.
 */
#include "platform/navigation/NavSurface.h"

#include <cmath>

#include "platform/navigation/NavSurfaceData.h"

namespace engine {
namespace {

constexpr int kMaxPathPolys = 256;
// Half-size of the search box on each axis, so height counts as much as sideways distance.
constexpr float kEndpointSearch = 2.0f;  // how far from the surface a path's ends may be

}  // namespace

// Sums the straight legs between neighbouring corners: (0,0,0), (3,0,0), (3,0,4) gives 3 + 4 = 7.
// Zero or one corner gives 0.
float NavPath::Length() const {
    float total = 0;
    for (int i = 1; i < cornerCount; ++i)
        total += Vector3::Distance(corners[static_cast<size_t>(i - 1)], corners[static_cast<size_t>(i)]);
    return total;
}

NavSurface::NavSurface(std::unique_ptr<NavSurfaceData> data) : data_(std::move(data)) {}
// Defined here because unique_ptr needs the complete NavSurfaceData to delete it.
NavSurface::~NavSurface() = default;

std::unique_ptr<NavSurface> NavSurface::FromData(std::unique_ptr<NavSurfaceData> data) {
    return std::unique_ptr<NavSurface>(new NavSurface(std::move(data)));
}

int NavSurface::polygonCount() const { return data_->polygons; }
int NavSurface::linkCount() const { return data_->links; }
int NavSurface::doorCount() const { return static_cast<int>(data_->doors.size()); }
const NavBuildSettings& NavSurface::settings() const { return data_->settings; }

bool NavSurface::SamplePosition(Vector3 source, NavHit& hit, float maxDistance, int areaMask) const {
    hit = {};
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0)) return false;
    dtQueryFilter filter;
    SetFilterMask(filter, areaMask);
    const float center[3] = {source.x, source.y, source.z};
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(data_->query->findNearestPoly(center, extents, &filter, &ref, nearest)) || !ref) return false;
    const Vector3 p{nearest[0], nearest[1], nearest[2]};
    const float distance = Vector3::Distance(p, source);
    // The search covers a box, whose corners lie beyond the radius: with maxDistance 1, a point
    // offset by (0.9, 0, 0.9) is found but is about 1.27 away, so it is rejected.
    if (distance > maxDistance) return false;
    hit.position = p;
    hit.distance = distance;
    hit.hit = true;
    return true;
}

NavPathStatus NavSurface::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavPath& path) const {
    path.cornerCount = 0;
    path.status = NavPathStatus::Invalid;
    dtQueryFilter filter;
    SetFilterMask(filter, areaMask);
    const float extents[3] = {kEndpointSearch, kEndpointSearch, kEndpointSearch};
    const float start[3] = {from.x, from.y, from.z}, end[3] = {to.x, to.y, to.z};
    dtPolyRef startRef = 0, endRef = 0;
    float startPos[3], endPos[3];
    dtNavMeshQuery& q = *data_->query;
    q.findNearestPoly(start, extents, &filter, &startRef, startPos);
    q.findNearestPoly(end, extents, &filter, &endRef, endPos);
    // A ref still 0 means no usable polygon near that end; the path stays Invalid with no corners.
    if (!startRef || !endRef) return path.status;

    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    const dtStatus status = q.findPath(startRef, endRef, startPos, endPos, &filter, polys, &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return path.status;
    // The second test also catches a polygon list cut off at kMaxPathPolys before the goal.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[polyCount - 1] != endRef;
    // Moves the end onto the last polygon reached, so the corners stop where the polygon list
    // does.
    if (partial) q.closestPointOnPoly(polys[polyCount - 1], end, endPos, nullptr);

    float corners[NavPath::kMaxCorners * 3];
    int cornerCount = 0;
    q.findStraightPath(startPos, endPos, polys, polyCount, corners, nullptr, nullptr, &cornerCount,
                       NavPath::kMaxCorners);
    for (int i = 0; i < cornerCount; ++i)
        path.corners[static_cast<size_t>(i)] = {corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]};
    path.cornerCount = cornerCount;
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path.status;
}

bool NavSurface::SetDoorOpen(int doorId, bool open) {
    for (NavDoorPolys& door : data_->doors) {
        if (door.id != doorId) continue;
        // The polygons stay in the mesh and only their flags are replaced, so no rebuild is
        // needed.
        const unsigned short flags = open ? AreaFlag(kNavAreaWalkable) : kClosedDoorFlag;
        for (dtPolyRef ref : door.polys) data_->mesh->setPolyFlags(ref, flags);
        door.open = open;
        return true;
    }
    return false;
}

bool NavSurface::IsDoorOpen(int doorId) const {
    for (const NavDoorPolys& door : data_->doors)
        if (door.id == doorId) return door.open;
    // An unknown id reads as closed.
    return false;
}

void NavSurface::OpenAllDoors() {
    for (const NavDoorPolys& door : data_->doors) SetDoorOpen(door.id, true);
}

}  // namespace engine
