// Procedural primitives and meshes rebuilt every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

namespace {

using namespace engine;

// Checks the built-in shapes and the Mesh class that holds them, without a window. Each shape in
// the table goes through the same size, buffer and winding checks; the later tests cover names,
// sharing and a mesh refilled in place. Triangles are index triples wound so that Cross(b - a, c -
// a) points out of the visible side, a rule the fan and the single triangle below follow too.
struct PrimitiveCase {
    PrimitiveType type;
    Vector3 size;      // bounds
    bool closed;       // every face points away from the centre
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, HasTheDocumentedSize) {
    const PrimitiveCase& c = GetParam();
    auto mesh = PrimitiveMesh(c.type);
    ASSERT_TRUE(mesh);
    Vector3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-4f);
    EXPECT_NEAR(size.y, c.size.y, 1e-4f);
    EXPECT_NEAR(size.z, c.size.z, 1e-4f);
    Vector3 centre = mesh->bounds().center();
    // The winding check relies on this: it takes the origin as the inside of a closed shape.
    EXPECT_NEAR(centre.Magnitude(), 0, 1e-4f);
}

// Normals and uvs run parallel to the vertices, one per vertex at the same index, and three
// indices make a triangle.
TEST_P(PrimitiveTest, BuffersAgreeAndIndicesAreInRange) {
    auto mesh = PrimitiveMesh(GetParam().type);
    EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
    EXPECT_EQ(mesh->uvs().size(), mesh->vertices().size());
    ASSERT_FALSE(mesh->indices().empty());
    EXPECT_EQ(mesh->indices().size() % 3, 0u);
    // Stops at the first bad index, which would read past the vertices.
    for (std::uint32_t i : mesh->indices()) ASSERT_LT(i, mesh->vertices().size());
    for (const Vector3& n : mesh->normals()) EXPECT_NEAR(n.Magnitude(), 1, 1e-3f);
}

// A face wound the wrong way is culled and leaves a hole in the model.
TEST_P(PrimitiveTest, EveryFaceIsWoundToFaceOutwards) {
    const PrimitiveCase& c = GetParam();
    auto mesh = PrimitiveMesh(c.type);
    const auto& v = mesh->vertices();
    const auto& idx = mesh->indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        Vector3 a = v[idx[t]], b = v[idx[t + 1]], cc = v[idx[t + 2]];
        Vector3 face = Vector3::Cross(b - a, cc - a);
        // The cross product's length is twice the triangle's area, so zero means the corners fall
        // on one line.
        ASSERT_GT(face.SqrMagnitude(), 0) << "degenerate triangle " << t / 3;
        // Closed shapes are convex around the origin, so the triangle's middle also gives the
        // outward direction. The flat plane passes through the origin, where that dot product
        // would be 0, so it is checked against up.
        Vector3 outward = c.closed ? (a + b + cc) * (1.0f / 3) : Vector3::Up();
        EXPECT_GT(Vector3::Dot(face, outward), 0) << PrimitiveName(c.type) << " triangle " << t / 3;
    }
}

// A new shape needs a row here to get these checks. Capsule and cylinder are 2 tall; the plane has
// no thickness. The shape's name becomes part of the test name.
INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveTest,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Box, {1, 1, 1}, true},
                                           PrimitiveCase{PrimitiveType::Sphere, {1, 1, 1}, true},
                                           PrimitiveCase{PrimitiveType::Capsule, {1, 2, 1}, true},
                                           PrimitiveCase{PrimitiveType::Cylinder, {1, 2, 1}, true},
                                           PrimitiveCase{PrimitiveType::Cone, {1, 1, 1}, true},
                                           PrimitiveCase{PrimitiveType::Plane, {10, 0, 10}, false}),
                         [](const auto& param) { return std::string(PrimitiveName(param.param.type)); });

TEST(Primitives, NamesRoundTripAndUnknownNamesAreRefused) {
    for (PrimitiveType t : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                            PrimitiveType::Cylinder, PrimitiveType::Cone, PrimitiveType::Plane})
        EXPECT_EQ(PrimitiveFromName(PrimitiveName(t)), t);
    EXPECT_FALSE(PrimitiveFromName("pyramid"));
    // Names are case-sensitive: scene data says "box".
    EXPECT_FALSE(PrimitiveFromName("Box"));
    // None has no mesh, so callers must be ready for null.
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::None), nullptr);
}

// One mesh is kept per shape and detail, so changing a returned mesh would change it for its other
// users. The default detail is finer than Low.
TEST(Primitives, SharedMeshesAreBuiltOncePerDetail) {
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::Sphere), PrimitiveMesh(PrimitiveType::Sphere));
    auto low = PrimitiveMesh(PrimitiveType::Sphere, MeshDetail::Low);
    EXPECT_NE(low, PrimitiveMesh(PrimitiveType::Sphere));
    EXPECT_LT(low->triangleCount(), PrimitiveMesh(PrimitiveType::Sphere)->triangleCount());
}

// The vision cone's fan: the origin and an arc of points, triangles (0, k + 1, k + 2),
// built with the angle growing clockwise seen from above (sin, 0, cos).
void FillFan(std::vector<Vector3>& points, std::vector<int>& triangles, int rays, float radius) {
    // Clearing a vector keeps its capacity, so refilling with the same count does not allocate.
    points.clear();
    triangles.clear();
    points.push_back(Vector3::Zero());
    for (int i = 0; i < rays; ++i) {
        // Runs from -45 to 45 degrees, then to radians. With 61 rays the step is 1.5 degrees.
        // `rays` must be at least 2, or the division is by zero.
        float angle = (-45.0f + 90.0f * static_cast<float>(i) / static_cast<float>(rays - 1)) * 0.0174533f;
        points.push_back(Vector3(std::sin(angle), 0, std::cos(angle)) * radius);
        // The last ray has no neighbour to close a triangle with: 61 rays give 62 points and 60
        // triangles. Ray i is point i + 1, because the origin takes index 0.
        if (i + 1 < rays) {
            triangles.push_back(0);
            triangles.push_back(i + 1);
            triangles.push_back(i + 2);
        }
    }
}

TEST(Mesh, FanRebuiltEveryFrameKeepsItsBuffers) {
    Mesh fan("View Mesh");
    std::vector<Vector3> points;
    std::vector<int> triangles;
    FillFan(points, triangles, 61, 5);
    fan.SetVertices(points);
    fan.SetTriangles(triangles);
    fan.RecalculateNormals();
    // Addresses after the first fill. Finding the same ones after ten refills shows that the mesh
    // reuses its storage.
    const Vector3* vertexStorage = fan.vertices().data();
    const std::uint32_t* indexStorage = fan.indices().data();
    const Vector3* normalStorage = fan.normals().data();
    const auto revision = fan.revision();
    for (int frame = 0; frame < 10; ++frame) {
        FillFan(points, triangles, 61, 5.0f - 0.1f * static_cast<float>(frame));
        fan.Clear();
        fan.SetVertices(points);
        fan.SetTriangles(triangles);
        // Comes last, since normals are worked out from both the points and the triangles.
        fan.RecalculateNormals();
    }
    EXPECT_EQ(fan.vertices().data(), vertexStorage);
    EXPECT_EQ(fan.indices().data(), indexStorage);
    EXPECT_EQ(fan.normals().data(), normalStorage);
    // The addresses stay the same, so the revision is what shows that the contents changed.
    EXPECT_GT(fan.revision(), revision);
    // The last frame is 9, with radius 5 - 0.9 = 4.1, and the middle ray points straight along z.
    // Bounds left from the first fill would still say 5.
    EXPECT_NEAR(fan.bounds().max.z, 4.1f, 1e-3f);
}

// Upward normals confirm the clockwise winding; the reverse order would point them down and hide
// the fan from above.
TEST(Mesh, FanNormalsPointUp) {
    Mesh fan;
    std::vector<Vector3> points;
    std::vector<int> triangles;
    FillFan(points, triangles, 9, 3);
    fan.SetVertices(points);
    fan.SetTriangles(triangles);
    fan.RecalculateNormals();
    for (const Vector3& n : fan.normals()) EXPECT_NEAR(n.y, 1, 1e-4f);
}

TEST(Mesh, EmptyUntilItHasTriangles) {
    Mesh m;
    EXPECT_TRUE(m.empty());
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    m.SetVertices(points);
    // Points alone leave the mesh empty; it takes triangles to have something to draw.
    EXPECT_TRUE(m.empty());
    // In this order the triangle faces up; 0, 1, 2 would face down.
    const int tri[] = {0, 2, 1};
    m.SetTriangles(tri);
    EXPECT_FALSE(m.empty());
    EXPECT_EQ(m.triangleCount(), 1);
}

// Both meshes are alive at once here; the test says nothing about an id after its mesh is gone.
TEST(Mesh, EveryMeshHasItsOwnId) {
    Mesh a, b;
    EXPECT_NE(a.id(), b.id());
}

}  // namespace
