/*
 * Keeps one OpenGL texture per Image address and uploads pixels only when an entry is stale or its
 * size differs. BeginFrame sets the frame number that Get stamps on entries and Prune compares
 * with, so it comes first in a frame. Get also remembers its last answer, and whatever marks or
 * frees entries must forget that answer.
 */
#include "platform/window/GlTextureCache.h"

#include "platform/render/Image.h"

namespace engine {
namespace {
// About ten seconds at 60 frames a second. An entry last used in frame 100 is freed by a Prune in
// frame 701.
constexpr std::int64_t kUnusedFramesBeforeFree = 600;

void SetSampling(GLuint texture) {
    gl::BindTexture(GL_TEXTURE_2D, texture);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
}  // namespace

GlTextureCache::GlTextureCache() {
    entries_.reserve(128);
    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    gl::GenTextures(1, &white_);
    SetSampling(white_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
}

GlTextureCache::~GlTextureCache() {
    for (Entry& e : entries_) gl::DeleteTextures(1, &e.texture);
    gl::DeleteTextures(1, &white_);
}

void GlTextureCache::BeginFrame(std::int64_t frame) {
    frame_ = frame;
    // The shortcut in Get skips the stale test, so it is dropped before entries are marked.
    lastImage_ = nullptr;
    const std::uint64_t revision = SpriteLibrary::Get().revision();
    if (revision != spriteRevision_) {
        spriteRevision_ = revision;
        SpriteLibrary::Get().ForEach([this](const Sprite&, const Image& image) {
            for (Entry& e : entries_)
                if (e.image == &image) e.stale = true;
        });
    }
}

void GlTextureCache::MarkChanged(const Image* image) {
    lastImage_ = nullptr;
    for (Entry& e : entries_)
        if (e.image == image) e.stale = true;
}

GLuint GlTextureCache::Get(const Image* image) {
    if (!image || image->empty()) return white_;
    // Repeated lookups of one picture avoid the linear search below.
    if (image == lastImage_) return lastTexture_;
    Entry* found = nullptr;
    for (Entry& e : entries_)
        if (e.image == image) found = &e;
    if (!found) {
        // New entries start stale, so the upload below runs at once.
        entries_.push_back(Entry{image, 0, 0, 0, true, frame_});
        found = &entries_.back();
        gl::GenTextures(1, &found->texture);
        SetSampling(found->texture);
    }
    if (found->stale || found->width != image->width || found->height != image->height) Upload(*found);
    found->lastUsedFrame = frame_;
    lastImage_ = image;
    lastTexture_ = found->texture;
    return found->texture;
}

void GlTextureCache::Upload(Entry& e) {
    gl::BindTexture(GL_TEXTURE_2D, e.texture);
    // Rows are tightly packed, with no padding between them.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of an Image is its top: it lands at t = 0, so texture coordinates run top-down.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e.image->width, e.image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   e.image->rgba.data());
    e.width = e.image->width;
    e.height = e.image->height;
    e.stale = false;
}

void GlTextureCache::Free(std::size_t index) {
    gl::DeleteTextures(1, &entries_[index].texture);
    // The last entry fills the gap, so the order of entries changes and references to them no
    // longer hold.
    entries_[index] = entries_.back();
    entries_.pop_back();
    lastImage_ = nullptr;
}

void GlTextureCache::Prune() {
    for (std::size_t i = 0; i < entries_.size();) {
        // After Free the index stays put, because another entry has moved into that place.
        if (frame_ - entries_[i].lastUsedFrame > kUnusedFramesBeforeFree)
            Free(i);
        else
            ++i;
    }
}

}  // namespace engine
