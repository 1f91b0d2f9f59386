/*
 * Stores triangle geometry in separate buffers and keeps a revision count and a bounding box in
 * step with them. Positions go in first, because SetTriangles checks indices against the current
 * vertex count and RecalculateNormals reads both. Changes to positions go through MarkChanged,
 * which also rebuilds the box; the other setters just raise the revision.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace engine {
namespace {
// Atomic, so meshes made on different threads still get different ids.
std::atomic<std::uint64_t> nextMeshId{1};
}  // namespace

Mesh::Mesh(std::string meshName) : name(std::move(meshName)), id_(nextMeshId.fetch_add(1)) {}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    indices_.clear();
    MarkChanged();
}

// Contents stay the same, so the revision does not move.
void Mesh::Reserve(std::size_t vertexCount, std::size_t indexCount) {
    vertices_.reserve(vertexCount);
    normals_.reserve(vertexCount);
    uvs_.reserve(vertexCount);
    indices_.reserve(indexCount);
}

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    vertices_.assign(vertices.begin(), vertices.end());
    MarkChanged();
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
    normals_.assign(normals.begin(), normals.end());
    // Normals cannot move the box, so the pass over all vertices is skipped.
    ++revision_;
}

void Mesh::SetUVs(std::span<const Vector2> uvs) {
    uvs_.assign(uvs.begin(), uvs.end());
    ++revision_;
}

void Mesh::SetTriangles(std::span<const int> indices) {
    // Where asserts are compiled out, the loop below ignores one or two leftover indices.
    assert(indices.size() % 3 == 0 && "triangles come in threes");
    indices_.clear();
    // Indices are not checked again when the vertices are replaced later, so set the triangles
    // anew after shrinking a mesh.
    const auto count = static_cast<int>(vertices_.size());
    // Adding 2 to i, not subtracting from the unsigned size, keeps an empty span from wrapping
    // round.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        const bool inRange = a >= 0 && b >= 0 && c >= 0 && a < count && b < count && c < count;
        assert(inRange && "a triangle index is outside the vertices");
        if (!inRange) continue;  // a bad triangle is dropped, the rest still draw
        indices_.push_back(static_cast<std::uint32_t>(a));
        indices_.push_back(static_cast<std::uint32_t>(b));
        indices_.push_back(static_cast<std::uint32_t>(c));
    }
    ++revision_;
}

void Mesh::RecalculateNormals() {
    // Sums must start from zero, and the list is resized to one normal per vertex.
    normals_.assign(vertices_.size(), Vector3::Zero());
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const std::uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        // Unnormalised: longer for larger triangles, which weights them by area.
        Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals_[a] += n;
        normals_[b] += n;
        normals_[c] += n;
    }
    for (Vector3& n : normals_) n = n.Normalized();
    ++revision_;
}

void Mesh::MarkChanged() {
    ++revision_;
    UpdateBounds();
}

void Mesh::UpdateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex, not from zero, keeps the origin out of a box that lies away
    // from it.
    Bounds b{vertices_[0], vertices_[0]};
    for (const Vector3& v : vertices_) {
        b.min = {std::min(b.min.x, v.x), std::min(b.min.y, v.y), std::min(b.min.z, v.z)};
        b.max = {std::max(b.max.x, v.x), std::max(b.max.y, v.y), std::max(b.max.z, v.z)};
    }
    bounds_ = b;
}

}  // namespace engine
