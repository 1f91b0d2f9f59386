#pragma once
// Private: a growing stream of coloured, textured quads (4 vertices of position, uv and
// colour each, shared index pattern). Particles and the interface are drawn through it.
// Buffers grow to the largest frame and stay; refilling allocates nothing.
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/window/GlFunctions.h"

namespace engine {

class GlQuadBatch {
public:
    GlQuadBatch();
    ~GlQuadBatch();
    GlQuadBatch(const GlQuadBatch&) = delete;
    GlQuadBatch& operator=(const GlQuadBatch&) = delete;

    void Clear() { floats_.clear(); }
    // Corners in drawing order around the quad; uvs match the corners.
    void Add(const Vector3 (&corners)[4], const Vector2 (&uv)[4], Color color);
    int quadCount() const { return static_cast<int>(floats_.size() / kFloatsPerQuad); }
    // Uploads what was added since Clear and binds the vertex array.
    void Upload();
    // Draws quads [first, first + count) of the uploaded stream.
    void Draw(int first, int count) const;

private:
    static constexpr int kFloatsPerVertex = 9;  // position 3, uv 2, colour 4
    static constexpr int kFloatsPerQuad = 4 * kFloatsPerVertex;
    void GrowIndices(int quads);

    std::vector<float> floats_;
    std::vector<std::uint32_t> indices_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t vertexBytesCapacity_ = 0;
    int indexQuadCapacity_ = 0;
};

}  // namespace engine
