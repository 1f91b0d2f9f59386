/*
 * Collects quads as interleaved floats on the CPU, then draws ranges of them as indexed triangles.
 * The order of calls is Clear, Add for each quad, Upload once, then Draw for each range while the
 * vertex array bound by Upload is still bound. The index pattern is the same for any content, so
 * it is rebuilt only when the quad count outgrows it.
 */
#include "platform/window/GlQuadBatch.h"

namespace engine {

GlQuadBatch::GlQuadBatch() {
    floats_.reserve(256 * kFloatsPerQuad);
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::GenBuffers(1, &ibo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    // Location 1, which GlMeshCache uses for normals, stays disabled here. Colour starts after 3
    // position and 2 uv floats, at byte 20 of a 36 byte vertex.
    gl::EnableVertexAttribArray(3);
    gl::VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    GrowIndices(256);
}

GlQuadBatch::~GlQuadBatch() {
    gl::DeleteBuffers(1, &vbo_);
    gl::DeleteBuffers(1, &ibo_);
    gl::DeleteVertexArrays(1, &vao_);
}

void GlQuadBatch::Add(const Vector3 (&corners)[4], const Vector2 (&uv)[4], Color color) {
    for (int i = 0; i < 4; ++i) {
        const float v[kFloatsPerVertex] = {corners[i].x, corners[i].y, corners[i].z, uv[i].x, uv[i].y,
                                           color.r,      color.g,      color.b,      color.a};
        floats_.insert(floats_.end(), v, v + kFloatsPerVertex);
    }
}

void GlQuadBatch::GrowIndices(int quads) {
    indices_.clear();
    indices_.reserve(static_cast<std::size_t>(quads) * 6);
    for (int q = 0; q < quads; ++q) {
        const auto b = static_cast<std::uint32_t>(q * 4);
        // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gives 4, 5, 6, 4, 6,
        // 7.
        for (std::uint32_t i : {b, b + 1, b + 2, b, b + 2, b + 3}) indices_.push_back(i);
    }
    // Our vertex array must be bound first, or the indices would land in another one's element
    // buffer.
    gl::BindVertexArray(vao_);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                   indices_.data(), GL_STATIC_DRAW);
    indexQuadCapacity_ = quads;
}

void GlQuadBatch::Upload() {
    gl::BindVertexArray(vao_);
    // Doubling keeps regrowth rare: 257 quads make indices for 514.
    if (quadCount() > indexQuadCapacity_) GrowIndices(quadCount() * 2);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t bytes = floats_.size() * sizeof(float);
    if (bytes > vertexBytesCapacity_) {
        vertexBytesCapacity_ = bytes * 2;
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytesCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), floats_.data());
}

void GlQuadBatch::Draw(int first, int count) const {
    if (count <= 0) return;
    // The offset is in bytes: first = 10 starts at 10 * 6 * 4 = 240.
    gl::DrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<std::uintptr_t>(first) * 6 * sizeof(std::uint32_t)));
}

}  // namespace engine
