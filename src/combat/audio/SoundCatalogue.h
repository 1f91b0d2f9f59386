#pragma once
// The game's sound ids and the resource paths of their clips: effects 1 to 12, music 101 to
// 104. One table; the audio manager caches clips by a slot of it.
#include <cstddef>

namespace sound_catalogue {

inline constexpr std::size_t kClipCount = 16;

// The resource path of an id; empty for an id outside the catalogue.
const char* PathOf(int id);
// The id's place in the table (0 .. kClipCount - 1), or -1 outside the catalogue.
int SlotOf(int id);
// The id at a slot (0 .. kClipCount - 1).
int IdAt(std::size_t slot);

inline bool IsMusic(int id) { return id > 100; }

}  // namespace sound_catalogue
