#pragma once
// Private: meshes on the GPU, keyed by Mesh::id(). A mesh is uploaded on first use and again
// whenever its revision moved; a buffer that is large enough is refilled in place, so the
// vision cone's fan costs one copy per frame and no new buffers. Entries unused for a few
// seconds of frames are freed (their meshes are gone or no longer drawn).
#include <cstdint>
#include <vector>

#include "platform/window/GlFunctions.h"

namespace engine {

class Mesh;

class GlMeshCache {
public:
    struct Entry {
        std::uint64_t meshId = 0;
        std::uint64_t revision = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::size_t vertexCapacity = 0, indexCapacity = 0;
        GLsizei indexCount = 0;
        std::int64_t lastUsedFrame = 0;
    };

    GlMeshCache();
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Ready to draw (bound VAO left to the caller).
    const Entry& Prepare(const Mesh& mesh, std::int64_t frame);
    void Prune(std::int64_t frame);
    std::size_t size() const { return entries_.size(); }

private:
    void Upload(Entry& e, const Mesh& mesh);

    std::vector<Entry> entries_;
    std::vector<float> scratch_;  // interleaved vertices; grows to the largest mesh, then stays
};

}  // namespace engine
