#pragma once
// Triangle geometry: positions, normals, texture coordinates and triangle indices. Front
// faces are wound clockwise seen from the front (the face normal is (b - a) x (c - a)).
//
// A mesh rebuilt every frame (the vision cone's fan) keeps its buffers: the Set* calls copy
// into storage that only grows, so once sized a rebuild allocates nothing. Every change bumps
// revision(); the renderer uploads a mesh again only when its revision moved.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 min;
    Vector3 max;
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
};

class Mesh {
public:
    explicit Mesh(std::string meshName = {});
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;

    // Empties the mesh and keeps the capacity.
    void Clear();
    void Reserve(std::size_t vertexCount, std::size_t indexCount);
    void SetVertices(std::span<const Vector3> vertices);
    void SetNormals(std::span<const Vector3> normals);
    void SetUVs(std::span<const Vector2> uvs);
    // Three indices per triangle, each below the vertex count.
    void SetTriangles(std::span<const int> indices);
    // Smooth normals from the triangles (area weighted); missing texture coordinates read 0.
    void RecalculateNormals();

    // Direct access for builders that fill buffers in place; call MarkChanged() afterwards.
    std::vector<Vector3>& editVertices() { return vertices_; }
    std::vector<Vector3>& editNormals() { return normals_; }
    std::vector<Vector2>& editUVs() { return uvs_; }
    std::vector<std::uint32_t>& editIndices() { return indices_; }
    void MarkChanged();

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uvs() const { return uvs_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    bool empty() const { return vertices_.empty() || indices_.empty(); }
    // Box around the vertices, updated with every change.
    const Bounds& bounds() const { return bounds_; }

    // Unique for the life of the program (never reused, unlike an address).
    std::uint64_t id() const { return id_; }
    std::uint64_t revision() const { return revision_; }

private:
    void UpdateBounds();

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    std::uint64_t id_;
    std::uint64_t revision_ = 1;
};

}  // namespace engine
