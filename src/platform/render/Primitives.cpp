/*
 * Generates the meshes of the basic shapes and hands them out by type, by name or from loaded
 * data. Each builder empties the mesh, appends vertices with outward normals, adds triangles that
 * take their winding from those normals, and finishes with MarkChanged. Round shapes get their
 * curved walls from BuildLathe, except the cone, which makes its own side, and flat ends from
 * AddCap. PrimitiveMesh builds a shape on first request and returns the same shared mesh
 * afterwards.
 */
#include "platform/render/Primitives.h"

#include <array>
#include <cmath>

#include "platform/math/Mathf.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kPi = 3.14159265359f;

// Appends one vertex; returns its index.
std::uint32_t AddVertex(Mesh& mesh, Vector3 position, Vector3 normal, Vector2 uv) {
    // The three arrays run in parallel, so a vertex has to be added to all of them for one index
    // to fit each.
    mesh.editVertices().push_back(position);
    mesh.editNormals().push_back(normal);
    mesh.editUVs().push_back(uv);
    return static_cast<std::uint32_t>(mesh.editVertices().size() - 1);
}

// Appends a triangle facing the way its vertex normals point, whatever order it was given in.
// Degenerate triangles (at a sphere's poles) are left out.
void AddFacingTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& v = mesh.editVertices();
    const auto& n = mesh.editNormals();
    Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    // The cross product's length is twice the area, so this drops triangles where it is under
    // 1e-7. At a pole the ring has shrunk to one point, and one triangle of each quad there
    // collapses. Very small shapes meet the same limit: legs of 0.0003 give 9e-8.
    if (face.SqrMagnitude() < 1e-14f) return;
    auto& idx = mesh.editIndices();
    idx.push_back(a);
    // The summed vertex normals stand for the outward side. If the face points against them,
    // swapping the last two corners reverses the winding, so normals must be right before
    // triangles are added.
    if (Vector3::Dot(face, n[a] + n[b] + n[c]) >= 0) {
        idx.push_back(b);
        idx.push_back(c);
    } else {
        idx.push_back(c);
        idx.push_back(b);
    }
}

// The corners must run around the outline, since the split is along the diagonal a-c. Each half
// finds its own winding, so either direction round will do.
void AddFacingQuad(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddFacingTriangle(mesh, a, b, c);
    AddFacingTriangle(mesh, a, c, d);
}

void ClearForBuild(Mesh& mesh) {
    mesh.editVertices().clear();
    mesh.editNormals().clear();
    mesh.editUVs().clear();
    mesh.editIndices().clear();
}

// A grid of rings around the y axis: ring r has its centre height and radius given by
// `ring(r)` as (y, radius, normal angle from +y). Used for spheres and capsules.
template <class RingFn>
void BuildLathe(Mesh& mesh, int segments, int ringCount, RingFn ring) {
    // Indices count from here, so a lathe can be appended to a mesh that already has vertices.
    const std::uint32_t first = static_cast<std::uint32_t>(mesh.editVertices().size());
    for (int r = 0; r < ringCount; ++r) {
        auto [y, radius, theta, v] = ring(r);
        // The last vertex repeats the first one's position with u = 1 in place of 0; sharing one
        // vertex would squeeze the whole texture backwards into the last segment.
        for (int s = 0; s <= segments; ++s) {
            float phi = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
            Vector3 dir(std::cos(phi), 0, std::sin(phi));
            // The normal comes from theta alone and not from the ring's radius: 0 points up, a
            // quarter turn straight outwards, a half turn down.
            Vector3 normal(dir.x * std::sin(theta), std::cos(theta), dir.z * std::sin(theta));
            AddVertex(mesh, Vector3(dir.x * radius, y, dir.z * radius), normal,
                      Vector2(static_cast<float>(s) / static_cast<float>(segments), v));
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r + 1 < ringCount; ++r)
        for (int s = 0; s < segments; ++s) {
            // With 12 segments a ring has 13 vertices, so from first = 0, ring 1 and segment 2
            // give a = 15, and the vertex below it is 28.
            std::uint32_t a = first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
            AddFacingQuad(mesh, a, a + 1, a + stride + 1, a + stride);
        }
}

// A flat disc at height y facing `up` (+1) or down (-1).
void AddCap(Mesh& mesh, float y, float radius, int segments, float facing) {
    // The cap has its own rim vertices with a flat normal; sharing the wall's would round off the
    // shading at the edge.
    Vector3 normal(0, facing, 0);
    std::uint32_t centre = AddVertex(mesh, Vector3(0, y, 0), normal, Vector2(0.5f, 0.5f));
    std::uint32_t firstRim = 0;
    for (int s = 0; s <= segments; ++s) {
        float phi = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
        float c = std::cos(phi), sn = std::sin(phi);
        std::uint32_t i = AddVertex(mesh, Vector3(c * radius, y, sn * radius), normal,
                                    Vector2(0.5f + c * 0.5f, 0.5f + sn * 0.5f));
        // The rim also repeats its first point at the end, so i + 1 is valid for the last segment
        // without wrapping.
        if (s == 0) firstRim = i;
    }
    for (int s = 0; s < segments; ++s) {
        auto i = firstRim + static_cast<std::uint32_t>(s);
        AddFacingTriangle(mesh, centre, i, i + 1);
    }
}

}  // namespace

std::optional<PrimitiveType> PrimitiveFromName(std::string_view name) {
    // Compares with PrimitiveName so the spellings live in one place. None is left out, so "none"
    // gives no result here and ReadField deals with it before asking. A new shape has to be added
    // to this list too.
    for (PrimitiveType t : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                            PrimitiveType::Cylinder, PrimitiveType::Cone, PrimitiveType::Plane})
        if (PrimitiveName(t) == name) return t;
    return std::nullopt;
}

std::string_view PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box: return "box";
        case PrimitiveType::Sphere: return "sphere";
        case PrimitiveType::Capsule: return "capsule";
        case PrimitiveType::Cylinder: return "cylinder";
        case PrimitiveType::Cone: return "cone";
        case PrimitiveType::Plane: return "plane";
        case PrimitiveType::None: break;
    }
    return "none";
}

std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type, MeshDetail detail) {
    // Has to be larger than the highest enum value, because the type itself is the index into the
    // cache.
    constexpr std::size_t kTypes = 7;
    static std::array<std::array<std::shared_ptr<Mesh>, 2>, kTypes> cache;
    if (type == PrimitiveType::None) return nullptr;
    // The second index keeps low and normal detail apart. The cache holds a reference for the rest
    // of the program, so a mesh outlives the objects using it, and a change to it shows in all of
    // them.
    auto& slot = cache[static_cast<std::size_t>(type)][detail == MeshDetail::Low ? 1 : 0];
    if (slot) return slot;
    const bool low = detail == MeshDetail::Low;
    auto mesh = std::make_shared<Mesh>(std::string(PrimitiveName(type)));
    switch (type) {
        case PrimitiveType::Box: BuildBox(*mesh); break;
        // Radius 0.5 makes the round shapes 1 wide, so a part's x and z scales are its width and
        // depth. The capsule and cylinder are 2 tall, so their height is twice the y scale: 0.05
        // gives 0.1.
        case PrimitiveType::Sphere: BuildSphere(*mesh, 0.5f, low ? 8 : 12, low ? 5 : 8); break;
        case PrimitiveType::Capsule: BuildCapsule(*mesh, 0.5f, 2, low ? 8 : 12, low ? 3 : 4); break;
        case PrimitiveType::Cylinder: BuildCylinder(*mesh, 0.5f, 2, low ? 8 : 12); break;
        case PrimitiveType::Cone: BuildCone(*mesh, 0.5f, 1, low ? 8 : 12); break;
        case PrimitiveType::Plane: BuildPlane(*mesh); break;
        case PrimitiveType::None: break;
    }
    slot = mesh;
    return slot;
}

// Faces do not share corners: 6 x 4 = 24 vertices, so each face keeps its flat normal and full
// 0..1 texture range.
void BuildBox(Mesh& mesh, Vector3 size) {
    ClearForBuild(mesh);
    Vector3 h = size * 0.5f;
    // Each face: its normal and two axes along it.
    const std::array<std::array<Vector3, 3>, 6> faces = {{
        {Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)},
        {Vector3(-1, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0)},
        {Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)},
        {Vector3(0, -1, 0), Vector3(1, 0, 0), Vector3(0, 0, -1)},
        {Vector3(0, 0, 1), Vector3(-1, 0, 0), Vector3(0, 1, 0)},
        {Vector3(0, 0, -1), Vector3(1, 0, 0), Vector3(0, 1, 0)},
    }};
    for (const auto& f : faces) {
        Vector3 n = f[0], u = f[1], v = f[2];
        // The face centre is the normal times the half size. For size (2, 1, 1) the +x face has
        // centre (1, 0, 0), du (0, 0, 0.5) and dv (0, 0.5, 0), so its first corner is (1, -0.5,
        // -0.5).
        Vector3 c = Vector3::Scale(n, h);
        Vector3 du = Vector3::Scale(u, h), dv = Vector3::Scale(v, h);
        std::uint32_t a = AddVertex(mesh, c - du - dv, n, {0, 0});
        std::uint32_t b = AddVertex(mesh, c + du - dv, n, {1, 0});
        std::uint32_t cc = AddVertex(mesh, c + du + dv, n, {1, 1});
        std::uint32_t d = AddVertex(mesh, c - du + dv, n, {0, 1});
        AddFacingQuad(mesh, a, b, cc, d);
    }
    mesh.MarkChanged();
}

// `rings` counts the bands between poles, hence one more row of vertices. Both counts are divisors
// and must be at least 1. With 8 rings, row 4 is the equator: theta is pi / 2, y about 0, radius
// full and v 0.5.
void BuildSphere(Mesh& mesh, float radius, int segments, int rings) {
    ClearForBuild(mesh);
    BuildLathe(mesh, segments, rings + 1, [&](int r) {
        float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
        return std::array<float, 4>{radius * std::cos(theta), radius * std::sin(theta), theta,
                                    1 - static_cast<float>(r) / static_cast<float>(rings)};
    });
    mesh.MarkChanged();
}

void BuildCapsule(Mesh& mesh, float radius, float height, int segments, int capRings) {
    ClearForBuild(mesh);
    // `height` includes both caps: height 2 and radius 0.5 leave 0.5 on each side of the middle.
    // When the caps alone are taller than `height`, the straight part is 0 and the shape is a
    // sphere of the given radius.
    const float halfStraight = std::max(0.0f, height * 0.5f - radius);
    // Rings 0..capRings: the top hemisphere down to its equator; then the bottom one's.
    const int ringCount = 2 * (capRings + 1);
    BuildLathe(mesh, segments, ringCount, [&](int r) {
        const bool top = r <= capRings;
        // With capRings 4 there are 10 rows. Rows 4 and 5 both get k = 4, at y 0.5 and -0.5 in the
        // example above, and the quads between them form the straight wall. Row 9 gets k = 8, the
        // bottom pole at y = -1.
        const int k = top ? r : r - 1;  // both equators sit at theta = pi / 2
        float theta = kPi * 0.5f * static_cast<float>(k) / static_cast<float>(capRings);
        float y = radius * std::cos(theta) + (top ? halfStraight : -halfStraight);
        return std::array<float, 4>{y, radius * std::sin(theta), theta,
                                    (y + height * 0.5f) / std::max(height, 1e-6f)};
    });
    mesh.MarkChanged();
}

void BuildCylinder(Mesh& mesh, float radius, float height, int segments) {
    ClearForBuild(mesh);
    const float h = height * 0.5f;
    // Two rows with theta at a quarter turn make a wall whose normals are horizontal.
    BuildLathe(mesh, segments, 2, [&](int r) {
        return std::array<float, 4>{r == 0 ? h : -h, radius, kPi * 0.5f, r == 0 ? 1.0f : 0.0f};
    });
    AddCap(mesh, h, radius, segments, 1);
    AddCap(mesh, -h, radius, segments, -1);
    mesh.MarkChanged();
}

void BuildCone(Mesh& mesh, float radius, float height, int segments) {
    ClearForBuild(mesh);
    const float h = height * 0.5f;
    // For radius 0.5 and height 1 the angle is about 26.6 degrees, giving a normal of 0.894
    // outwards and 0.447 up, which is at right angles to the side's line (-0.5, 1).
    const float slope = std::atan2(radius, height);  // the side normal's tilt from horizontal
    for (int s = 0; s < segments; ++s) {
        float phi0 = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
        float phi1 = kTwoPi * static_cast<float>(s + 1) / static_cast<float>(segments);
        float mid = (phi0 + phi1) * 0.5f;
        auto sideNormal = [&](float phi) {
            return Vector3(std::cos(phi) * std::cos(slope), std::sin(slope), std::sin(phi) * std::cos(slope));
        };
        // The tip is repeated for each segment because one point cannot hold a normal for every
        // direction; each copy uses the angle halfway across its segment.
        std::uint32_t tip = AddVertex(mesh, Vector3(0, h, 0), sideNormal(mid), {0.5f, 1});
        std::uint32_t a = AddVertex(mesh, Vector3(std::cos(phi0) * radius, -h, std::sin(phi0) * radius),
                                    sideNormal(phi0), {static_cast<float>(s) / static_cast<float>(segments), 0});
        std::uint32_t b = AddVertex(mesh, Vector3(std::cos(phi1) * radius, -h, std::sin(phi1) * radius),
                                    sideNormal(phi1), {static_cast<float>(s + 1) / static_cast<float>(segments), 0});
        AddFacingTriangle(mesh, tip, a, b);
    }
    AddCap(mesh, -h, radius, segments, -1);
    mesh.MarkChanged();
}

// A single quad in the xz plane, wound to face up only, with u along x and v along z.
void BuildPlane(Mesh& mesh, float width, float depth) {
    ClearForBuild(mesh);
    const float hw = width * 0.5f, hd = depth * 0.5f;
    const Vector3 up = Vector3::Up();
    std::uint32_t a = AddVertex(mesh, Vector3(-hw, 0, -hd), up, {0, 0});
    std::uint32_t b = AddVertex(mesh, Vector3(hw, 0, -hd), up, {1, 0});
    std::uint32_t c = AddVertex(mesh, Vector3(hw, 0, hd), up, {1, 1});
    std::uint32_t d = AddVertex(mesh, Vector3(-hw, 0, hd), up, {0, 1});
    AddFacingQuad(mesh, a, b, c, d);
    mesh.MarkChanged();
}

// `out` is written only on success, so a failed read leaves the earlier value in place.
bool ReadField(const DataValue& v, PrimitiveType& out, LoadContext& ctx) {
    if (!v.IsString()) return ctx.Fail("expected a primitive name, got " + v.Describe());
    std::string name = v.AsString();
    // An empty name means no mesh, the same as "none"; it is a valid choice and not an error.
    if (name.empty() || name == "none") {
        out = PrimitiveType::None;
        return true;
    }
    auto type = PrimitiveFromName(name);
    if (!type)
        return ctx.Fail("unknown mesh '" + name + "' (box, sphere, capsule, cylinder, cone, plane)");
    out = *type;
    return true;
}

}  // namespace engine
