#pragma once
// Private: pictures on the GPU, keyed by Image address. A picture is uploaded on first use;
// again when its size changed, when it was marked changed (the interface lists glyph pages
// that gained glyphs), or when the SpriteLibrary's revision moved (for the library's own
// pictures). Textures unused for a while are freed.
#include <cstdint>
#include <vector>

#include "platform/window/GlFunctions.h"

namespace engine {

struct Image;

class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Notes the frame (for freeing unused textures) and the sprite library's changes.
    void BeginFrame(std::int64_t frame);
    // The picture's pixels changed in place: upload it again at its next use.
    void MarkChanged(const Image* image);
    // The texture of `image`; the 1 x 1 white texture for nullptr or an empty image.
    GLuint Get(const Image* image);
    GLuint white() const { return white_; }
    void Prune();

private:
    struct Entry {
        const Image* image = nullptr;
        GLuint texture = 0;
        int width = 0, height = 0;
        bool stale = false;
        std::int64_t lastUsedFrame = 0;
    };
    void Upload(Entry& e);
    void Free(std::size_t index);

    std::vector<Entry> entries_;
    GLuint white_ = 0;
    std::uint64_t spriteRevision_ = 0;
    std::int64_t frame_ = 0;
    const Image* lastImage_ = nullptr;  // the last lookup, for runs of quads on one page
    GLuint lastTexture_ = 0;
};

}  // namespace engine
