/*
 * Stores named pictures in one process-wide library, where Find falls back to the painter for a
 * name not held and keeps what it draws through Add.
 */
#include "platform/render/Image.h"

namespace engine {

SpriteLibrary& SpriteLibrary::Get() {
    static SpriteLibrary library;
    return library;
}

const Sprite& SpriteLibrary::Add(std::string name, Image image) {
    ++revision_;
    for (auto& e : entries_)
        if (e->sprite.name == name) {
            *e->image = std::move(image);
            // The Image object was overwritten in place, so pointers to it stay valid; the covered
            // area is reset to the whole new picture.
            e->sprite = {e->sprite.name, e->image.get(), 0, 0, e->image->width, e->image->height};
            return e->sprite;
        }
    auto e = std::make_unique<Entry>();
    e->image = std::make_unique<Image>(std::move(image));
    e->sprite = {std::move(name), e->image.get(), 0, 0, e->image->width, e->image->height};
    entries_.push_back(std::move(e));
    return entries_.back()->sprite;
}

const Sprite* SpriteLibrary::Held(const std::string& name) const {
    for (auto& e : entries_)
        if (e->sprite.name == name) return &e->sprite;
    return nullptr;
}

const Sprite* SpriteLibrary::Find(const std::string& name) const {
    if (const Sprite* held = Held(name)) return held;
    if (!painter_) return nullptr;
    Image image = painter_(name);
    // Nothing is kept for a failed name, so the painter is asked again at the next look-up.
    if (image.empty()) return nullptr;
    return &const_cast<SpriteLibrary*>(this)->Add(name, std::move(image));
}

}  // namespace engine
