// Building a walkable surface from boxes with Recast, then packing it for Detour.
//
// Boxes are written as solid columns from their bottom to their top over every cell they
// touch: floors with a walkable top, obstacles without, so that nothing inside or on top of
// a wall is walkable. Tilted floors (ramps) are rasterised as triangles, walkable by slope. Doorways are marked as areas of their
// own after erosion: their polygons are kept apart and start closed.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "platform/navigation/NavSurface.h"
#include "platform/navigation/NavSurfaceData.h"

namespace engine {
namespace {

// Cells along each side of the walkable-surface grid: 819 m at 0.2 m cells, twenty times our
// largest level. A floor scaled past it would overflow Recast's grid.
constexpr float kMaxGridCells = 4096;
// Any coordinate or half size past this is bad data, not a level.
constexpr float kMaxCoordinate = 100000;
constexpr unsigned char kDoorAreaFirst = 32;  // Recast area of door i: kDoorAreaFirst + i

struct HeightfieldDeleter { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactDeleter { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContourDeleter { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshDeleter { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailDeleter { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

std::array<Vector3, 8> Corners(const NavBox& b) {
    std::array<Vector3, 8> c;
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{(i & 1) ? b.halfExtents.x : -b.halfExtents.x, (i & 2) ? b.halfExtents.y : -b.halfExtents.y,
                            (i & 4) ? b.halfExtents.z : -b.halfExtents.z};
        c[static_cast<size_t>(i)] = b.center + b.rotation * local;
    }
    return c;
}

void Grow(float* lo, float* hi, Vector3 p) {
    lo[0] = std::min(lo[0], p.x); lo[1] = std::min(lo[1], p.y); lo[2] = std::min(lo[2], p.z);
    hi[0] = std::max(hi[0], p.x); hi[1] = std::max(hi[1], p.y); hi[2] = std::max(hi[2], p.z);
}

// Twelve outward-facing triangles of a box.
void BoxTriangles(const NavBox& box, float* verts, int* tris) {
    const auto corners = Corners(box);
    for (int i = 0; i < 8; ++i) {
        verts[i * 3 + 0] = corners[static_cast<size_t>(i)].x;
        verts[i * 3 + 1] = corners[static_cast<size_t>(i)].y;
        verts[i * 3 + 2] = corners[static_cast<size_t>(i)].z;
    }
    int t = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const int b = (axis + 1) % 3, c = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            int quad[4];
            const int order[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k = 0; k < 4; ++k)
                quad[k] = (side << axis) | (order[k][0] << b) | (order[k][1] << c);
            // Which way the quad faces depends on the axis and side; flip when it faces in.
            const Vector3 p0 = corners[static_cast<size_t>(quad[0])], p1 = corners[static_cast<size_t>(quad[1])],
                          p2 = corners[static_cast<size_t>(quad[2])];
            const Vector3 normal = Vector3::Cross(p1 - p0, p2 - p0);
            const Vector3 outward = (p0 + p2) * 0.5f - box.center;
            if (Vector3::Dot(normal, outward) < 0) std::swap(quad[1], quad[3]);
            const int tri[6] = {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]};
            for (int k = 0; k < 6; ++k) tris[t++] = tri[k];
        }
    }
}

// Does the vertical column over cell [x0,x1]×[z0,z1] (spanning the box's height) touch the
// box? Separating axes of the two boxes; conservative enough for walls thinner than a cell.
bool ColumnTouchesBox(const NavBox& box, float x0, float x1, float z0, float z1, float y0, float y1) {
    const Vector3 colCenter{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f};
    const Vector3 colHalf{(x1 - x0) * 0.5f, (y1 - y0) * 0.5f, (z1 - z0) * 0.5f};
    const Vector3 axes[3] = {box.rotation * Vector3::Right(), box.rotation * Vector3::Up(),
                             box.rotation * Vector3::Forward()};
    const Vector3 world[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    const float bh[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
    const float ch[3] = {colHalf.x, colHalf.y, colHalf.z};
    const Vector3 d = box.center - colCenter;
    auto separated = [&](Vector3 axis) {
        if (axis.SqrMagnitude() < 1e-10f) return false;
        float rb = 0, rc = 0;
        for (int i = 0; i < 3; ++i) {
            rb += bh[i] * std::fabs(Vector3::Dot(axes[i], axis));
            rc += ch[i] * std::fabs(Vector3::Dot(world[i], axis));
        }
        return std::fabs(Vector3::Dot(d, axis)) > rb + rc;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(axes[i]) || separated(world[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(Vector3::Cross(axes[i], world[j]))) return false;
    return true;
}

// A cell coordinate clamped to [-1, count] while still a float: converting a float past the
// range of int is undefined.
int CellIndex(float cell, int count) {
    return static_cast<int>(std::clamp(cell, -1.0f, static_cast<float>(count)));
}

// Writes the box as solid columns over every cell it touches, from its bottom to its top,
// with `area` on top. Only for boxes that stand upright (turned about the vertical at most).
void AddSolidBox(rcContext& ctx, rcHeightfield& hf, const NavBox& box, unsigned char area, int mergeThreshold) {
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (const Vector3& c : Corners(box)) Grow(lo, hi, c);
    const int x0 = std::max(0, CellIndex(std::floor((lo[0] - hf.bmin[0]) / hf.cs), hf.width));
    const int x1 = std::min(hf.width - 1, CellIndex(std::floor((hi[0] - hf.bmin[0]) / hf.cs), hf.width));
    const int z0 = std::max(0, CellIndex(std::floor((lo[2] - hf.bmin[2]) / hf.cs), hf.height));
    const int z1 = std::min(hf.height - 1, CellIndex(std::floor((hi[2] - hf.bmin[2]) / hf.cs), hf.height));
    const int smin = std::clamp(CellIndex(std::floor((lo[1] - hf.bmin[1]) / hf.ch + 1e-3f), RC_SPAN_MAX_HEIGHT), 0,
                                RC_SPAN_MAX_HEIGHT - 1);
    const int smax = std::clamp(CellIndex(std::ceil((hi[1] - hf.bmin[1]) / hf.ch - 1e-3f), RC_SPAN_MAX_HEIGHT), smin + 1,
                                RC_SPAN_MAX_HEIGHT);
    const bool axisAligned = std::fabs(box.rotation.x) + std::fabs(box.rotation.y) + std::fabs(box.rotation.z) < 1e-6f;
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const float cx0 = hf.bmin[0] + x * hf.cs, cz0 = hf.bmin[2] + z * hf.cs;
            if (!axisAligned && !ColumnTouchesBox(box, cx0, cx0 + hf.cs, cz0, cz0 + hf.cs, lo[1], hi[1])) continue;
            rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax), area,
                      mergeThreshold);
        }
    }
}

bool Upright(const NavBox& box) { return (box.rotation * Vector3::Up()).y > 1 - 1e-5f; }

// A tilted floor (a ramp): its triangles, walkable where gentle enough.
void AddFloorTriangles(rcContext& ctx, rcHeightfield& hf, const NavBox& floor, float slope, int mergeThreshold) {
    float verts[8 * 3];
    int tris[12 * 3];
    unsigned char areas[12] = {};
    BoxTriangles(floor, verts, tris);
    rcMarkWalkableTriangles(&ctx, slope, verts, 8, tris, 12, areas);
    rcRasterizeTriangles(&ctx, verts, 8, tris, areas, 12, hf, mergeThreshold);
}

void MarkDoor(rcContext& ctx, rcCompactHeightfield& chf, const NavBox& region, unsigned char area, float climb) {
    float verts[12];
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int k = 0; k < 4; ++k) {
        const Vector3 p = region.center + region.rotation * Vector3{signs[k][0] * region.halfExtents.x, 0,
                                                                    signs[k][1] * region.halfExtents.z};
        verts[k * 3 + 0] = p.x;
        verts[k * 3 + 1] = p.y;
        verts[k * 3 + 2] = p.z;
    }
    const float hmin = region.center.y - region.halfExtents.y - climb;
    const float hmax = region.center.y + region.halfExtents.y;
    rcMarkConvexPolyArea(&ctx, verts, 4, hmin, hmax, area, chf);
}

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool Validate(const NavBuildInput& in, std::string* error) {
    const NavBuildSettings& s = in.settings;
    if (in.floors.empty()) return Fail(error, "no floor boxes: nothing to walk on");
    if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || s.agentRadius < 0 || s.agentMaxClimb < 0)
        return Fail(error, "settings out of range (cell sizes and agent height must be > 0)");
    if (in.doors.size() > static_cast<size_t>(kMaxNavDoors))
        return Fail(error, "too many doors (" + std::to_string(in.doors.size()) + ", at most 30)");
    for (size_t i = 0; i < in.doors.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (in.doors[i].id == in.doors[j].id)
                return Fail(error, "two doors with id " + std::to_string(in.doors[i].id));
    for (const NavLinkDesc& l : in.links)
        if (l.area < 0 || l.area > 14) return Fail(error, "link area " + std::to_string(l.area) + " out of 0..14");
    auto inRange = [](const NavBox& b) {
        const float values[] = {b.center.x, b.center.y, b.center.z, b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
        for (float v : values)
            if (!(std::fabs(v) <= kMaxCoordinate)) return false;  // NaN fails too
        return true;
    };
    for (const auto* boxes : {&in.floors, &in.obstacles})
        for (const NavBox& b : *boxes)
            if (!inRange(b))
                return Fail(error, "a floor or obstacle box is placed or sized out of range (beyond " +
                                       std::to_string(static_cast<int>(kMaxCoordinate)) + " m)");
    for (const NavDoorDesc& d : in.doors)
        if (!inRange(d.region)) return Fail(error, "a doorway is placed or sized out of range");
    return true;
}

// Does the floors' extent fit the grid? Checked on floats, before Recast turns it into ints.
bool GridFits(const rcConfig& cfg, std::string* error) {
    const float cellsX = (cfg.bmax[0] - cfg.bmin[0]) / cfg.cs, cellsZ = (cfg.bmax[2] - cfg.bmin[2]) / cfg.cs;
    if (cellsX <= kMaxGridCells && cellsZ <= kMaxGridCells) return true;
    return Fail(error, "the floors span " + std::to_string(static_cast<long long>(std::min(cellsX, 1e15f))) + " × " +
                           std::to_string(static_cast<long long>(std::min(cellsZ, 1e15f))) + " cells, more than " +
                           std::to_string(static_cast<int>(kMaxGridCells)) + " on a side");
}

rcConfig MakeConfig(const NavBuildInput& in) {
    const NavBuildSettings& s = in.settings;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12 / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 4;  // coarse: box tops are planes, the polygons already hold their heights
    cfg.detailSampleMaxError = s.cellHeight;
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (const NavBox& b : in.floors)
        for (const Vector3& c : Corners(b)) Grow(lo, hi, c);
    // Obstacles only matter over the floors, but may stand taller than them.
    for (const NavBox& b : in.obstacles)
        for (const Vector3& c : Corners(b)) hi[1] = std::max(hi[1], c.y);
    for (int k = 0; k < 3; ++k) {
        cfg.bmin[k] = lo[k] - (k == 1 ? 0 : s.cellSize);
        cfg.bmax[k] = hi[k] + (k == 1 ? s.agentHeight : s.cellSize);
    }
    return cfg;
}

using CompactPtr = std::unique_ptr<rcCompactHeightfield, CompactDeleter>;

// 1. Solid space: floors, then obstacles (so that an obstacle's top, higher than the floor,
// is never merged into the walkable floor span under it). Then walkable cells, kept an agent
// radius from walls, with the doorways marked.
CompactPtr WalkableCells(rcContext& ctx, const rcConfig& cfg, const NavBuildInput& in, std::string* error) {
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        Fail(error, "out of memory for the heightfield");
        return nullptr;
    }
    for (const NavBox& floor : in.floors) {
        if (Upright(floor))
            AddSolidBox(ctx, *solid, floor, RC_WALKABLE_AREA, cfg.walkableClimb);
        else
            AddFloorTriangles(ctx, *solid, floor, cfg.walkableSlopeAngle, cfg.walkableClimb);
    }
    for (const NavBox& obstacle : in.obstacles) AddSolidBox(ctx, *solid, obstacle, RC_NULL_AREA, cfg.walkableClimb);
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactPtr chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        Fail(error, "could not build the compact heightfield");
        return nullptr;
    }
    rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
    for (size_t i = 0; i < in.doors.size(); ++i)
        MarkDoor(ctx, *chf, in.doors[i].region, static_cast<unsigned char>(kDoorAreaFirst + i), in.settings.agentMaxClimb);
    return chf;
}

struct Polygons {
    std::unique_ptr<rcContourSet, ContourDeleter> contours{rcAllocContourSet()};
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> mesh{rcAllocPolyMesh()};
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail{rcAllocPolyMeshDetail()};
};

// 2. Regions, outlines, polygons. Monotone partitioning: 1.6 ms on the 40 × 40 benchmark
// level against 9 ms for the watershed; its longer, thinner polygons are evened out by the
// path corridor's string pulling.
bool BuildPolygons(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf, Polygons& out, std::string* error) {
    if (!rcBuildRegionsMonotone(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail(error, "could not partition the walkable area");
    if (!out.contours || !out.mesh || !out.detail ||
        !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *out.contours) ||
        !rcBuildPolyMesh(&ctx, *out.contours, cfg.maxVertsPerPoly, *out.mesh) ||
        !rcBuildPolyMeshDetail(&ctx, *out.mesh, chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *out.detail))
        return Fail(error, "could not build the polygons");
    if (out.mesh->npolys == 0)
        return Fail(error, "no walkable polygon (floors too small for the agent radius, or all covered)");
    return true;
}

// 3. Areas to flags: plain ground is area 0; door polygons start closed. Returns each door's
// polygon indices.
std::vector<std::vector<int>> FlagPolygons(rcPolyMesh& mesh, std::size_t doorCount) {
    std::vector<std::vector<int>> doorPolys(doorCount);
    for (int i = 0; i < mesh.npolys; ++i) {
        const unsigned char area = mesh.areas[i];
        mesh.areas[i] = kNavAreaWalkable;
        mesh.flags[i] = AreaFlag(kNavAreaWalkable);
        if (area >= kDoorAreaFirst && area < kDoorAreaFirst + doorCount) {
            doorPolys[area - kDoorAreaFirst].push_back(i);
            mesh.flags[i] = kClosedDoorFlag;
        }
    }
    return doorPolys;
}

// The links in Detour's parallel arrays.
struct LinkArrays {
    std::vector<float> verts, radii;
    std::vector<unsigned short> flags;
    std::vector<unsigned char> areas, directions;
    std::vector<unsigned int> ids;

    explicit LinkArrays(const std::vector<NavLinkDesc>& links) {
        for (std::size_t i = 0; i < links.size(); ++i) {
            const NavLinkDesc& l = links[i];
            verts.insert(verts.end(), {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z});
            radii.push_back(l.radius);
            flags.push_back(AreaFlag(l.area));
            areas.push_back(static_cast<unsigned char>(l.area));
            directions.push_back(l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
            ids.push_back(static_cast<unsigned int>(i));
        }
    }
};

// 4. One Detour tile of the polygons and links, and a query object on it.
bool CreateDetourMesh(const rcConfig& cfg, const NavBuildSettings& s, const Polygons& polys, const LinkArrays& links,
                      NavSurfaceData& data, std::string* error) {
    const rcPolyMesh& mesh = *polys.mesh;
    const rcPolyMeshDetail& detail = *polys.detail;
    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.offMeshConVerts = links.verts.data();
    params.offMeshConRad = links.radii.data();
    params.offMeshConFlags = links.flags.data();
    params.offMeshConAreas = links.areas.data();
    params.offMeshConDir = links.directions.data();
    params.offMeshConUserID = links.ids.data();
    params.offMeshConCount = static_cast<int>(links.ids.size());
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    std::copy(mesh.bmin, mesh.bmin + 3, params.bmin);
    std::copy(mesh.bmax, mesh.bmax + 3, params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* meshData = nullptr;
    int meshSize = 0;
    if (!dtCreateNavMeshData(&params, &meshData, &meshSize))
        return Fail(error, "could not pack the navigation mesh (too many vertices for one tile?)");
    data.mesh = dtAllocNavMesh();
    if (!data.mesh || dtStatusFailed(data.mesh->init(meshData, meshSize, DT_TILE_FREE_DATA))) {
        dtFree(meshData);  // not taken over when init fails
        return Fail(error, "could not start the navigation mesh");
    }
    data.query = dtAllocNavMeshQuery();
    if (!data.query || dtStatusFailed(data.query->init(data.mesh, kNavQueryNodes)))
        return Fail(error, "could not start the navigation queries");
    return true;
}

}  // namespace

std::unique_ptr<NavSurface> NavSurface::Build(const NavBuildInput& in, std::string* error) {
    if (!Validate(in, error)) return nullptr;
    rcConfig cfg = MakeConfig(in);
    if (!GridFits(cfg, error)) return nullptr;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    rcContext ctx(false);
    CompactPtr chf = WalkableCells(ctx, cfg, in, error);
    Polygons polys;
    if (!chf || !BuildPolygons(ctx, cfg, *chf, polys, error)) return nullptr;
    const auto doorPolys = FlagPolygons(*polys.mesh, in.doors.size());

    auto data = std::make_unique<NavSurfaceData>();
    if (!CreateDetourMesh(cfg, in.settings, polys, LinkArrays(in.links), *data, error)) return nullptr;
    data->settings = in.settings;
    data->polygons = polys.mesh->npolys;
    data->links = static_cast<int>(in.links.size());
    const dtNavMesh& mesh = *data->mesh;  // the const getTile is public
    const dtPolyRef base = mesh.getPolyRefBase(mesh.getTile(0));
    for (size_t d = 0; d < in.doors.size(); ++d) {
        NavDoorPolys door;
        door.id = in.doors[d].id;
        for (int i : doorPolys[d]) door.polys.push_back(base | static_cast<dtPolyRef>(i));
        data->doors.push_back(std::move(door));
    }
    return std::unique_ptr<NavSurface>(new NavSurface(std::move(data)));
}

}  // namespace engine
