/*
 * Keeps one vertex array with its vertex and index buffer per mesh. Prepare finds or creates the
 * entry, stamps it with the frame and calls Upload when the mesh's revision differs; Prune later
 * frees entries whose stamp has grown old. The constructor aside, these methods call GL, so the
 * context must be current, also when the cache is destroyed.
 */
#include "platform/window/GlMeshCache.h"

#include <algorithm>

#include "platform/render/Mesh.h"

namespace engine {
namespace {
constexpr int kFloatsPerVertex = 8;  // position 3, normal 3, uv 2
constexpr std::int64_t kUnusedFramesBeforeFree = 300;
}  // namespace

GlMeshCache::GlMeshCache() { entries_.reserve(256); }

GlMeshCache::~GlMeshCache() {
    for (Entry& e : entries_) {
        gl::DeleteBuffers(1, &e.vbo);
        gl::DeleteBuffers(1, &e.ibo);
        gl::DeleteVertexArrays(1, &e.vao);
    }
}

// The returned reference points into entries_, so use it before the next Prepare or Prune, which
// may move the entries.
const GlMeshCache::Entry& GlMeshCache::Prepare(const Mesh& mesh, std::int64_t frame) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.meshId == mesh.id(); });
    if (it == entries_.end()) {
        Entry e;
        e.meshId = mesh.id();
        gl::GenVertexArrays(1, &e.vao);
        gl::GenBuffers(1, &e.vbo);
        gl::GenBuffers(1, &e.ibo);
        gl::BindVertexArray(e.vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, e.vbo);
        // The element buffer binding is stored in the bound vertex array, which is why Upload can
        // fill the indices after binding the vertex array alone.
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        gl::EnableVertexAttribArray(0);
        gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        gl::EnableVertexAttribArray(1);
        gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        gl::EnableVertexAttribArray(2);
        gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        entries_.push_back(e);
        it = entries_.end() - 1;
    }
    it->lastUsedFrame = frame;
    // A new entry holds revision 0, so its first upload relies on the mesh reporting another
    // number.
    if (it->revision != mesh.revision()) Upload(*it, mesh);
    return *it;
}

void GlMeshCache::Upload(Entry& e, const Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uvs();
    scratch_.resize(v.size() * kFloatsPerVertex);
    for (std::size_t i = 0; i < v.size(); ++i) {
        float* out = &scratch_[i * kFloatsPerVertex];
        // Missing normals point up and missing uvs are zero, so short or empty arrays are never
        // read past their end.
        Vector3 normal = i < n.size() ? n[i] : Vector3::Up();
        Vector2 t = i < uv.size() ? uv[i] : Vector2();
        out[0] = v[i].x, out[1] = v[i].y, out[2] = v[i].z;
        out[3] = normal.x, out[4] = normal.y, out[5] = normal.z;
        out[6] = t.x, out[7] = t.y;
    }
    gl::BindVertexArray(e.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, e.vbo);
    const auto vertexBytes = static_cast<GLsizeiptr>(scratch_.size() * sizeof(float));
    if (v.size() > e.vertexCapacity) {
        // Room for growth, so a fan that varies a little does not reallocate every frame.
        e.vertexCapacity = v.size() + v.size() / 2;
        // New storage under the same buffer name keeps the attribute pointers valid. For 100
        // vertices there is room for 150, and the data follows separately.
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(e.vertexCapacity * kFloatsPerVertex * sizeof(float)),
                       nullptr, GL_DYNAMIC_DRAW);
    }
    if (vertexBytes > 0) gl::BufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, scratch_.data());
    const auto& idx = mesh.indices();
    if (idx.size() > e.indexCapacity) {
        e.indexCapacity = idx.size() + idx.size() / 2;
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(e.indexCapacity * sizeof(std::uint32_t)),
                       nullptr, GL_DYNAMIC_DRAW);
    }
    if (!idx.empty())
        gl::BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)),
                          idx.data());
    e.indexCount = static_cast<GLsizei>(idx.size());
    e.revision = mesh.revision();
}

void GlMeshCache::Prune(std::int64_t frame) {
    for (std::size_t i = 0; i < entries_.size();) {
        Entry& e = entries_[i];
        // An entry last used in frame 100 is kept in frame 400 and freed in frame 401.
        if (frame - e.lastUsedFrame <= kUnusedFramesBeforeFree) {
            ++i;
            continue;
        }
        gl::DeleteBuffers(1, &e.vbo);
        gl::DeleteBuffers(1, &e.ibo);
        gl::DeleteVertexArrays(1, &e.vao);
        // The last entry fills the gap, and i stays put so that the moved entry is checked too.
        e = entries_.back();
        entries_.pop_back();
    }
}

}  // namespace engine
