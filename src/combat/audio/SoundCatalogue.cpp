/*
 * Looks sound ids up in one constant table, whose row order defines the slots.
 */
#include "combat/audio/SoundCatalogue.h"

#include <iterator>

namespace sound_catalogue {

namespace {
struct Entry {
    int id;
    const char* path;
};

constexpr Entry kEntries[] = {
    {1, "AudioClip/开关"},           {2, "AudioClip/大门打开"},       {3, "AudioClip/斧头挥击"},
    {4, "AudioClip/砍到人"},         {5, "AudioClip/变身喊叫"},       {6, "AudioClip/变身效果"},
    {7, "AudioClip/感叹号"},         {8, "AudioClip/击破防暴盾"},     {9, "AudioClip/猎枪击发"},
    {10, "AudioClip/猎枪上膛"},      {11, "AudioClip/电锯击杀到人"},  {12, "AudioClip/电锯击杀盾牌"},
    {101, "AudioClip/BGM/H_Normal"}, {102, "AudioClip/BGM/H_High"},   {103, "AudioClip/BGM/H_ToNormal"},
    {104, "AudioClip/BGM/Z_Normal"},
};
// Adding or removing a row without changing kClipCount stops the build.
static_assert(std::size(kEntries) == kClipCount, "one cache slot per catalogue clip");
}  // namespace

// Ids have gaps, so the slot is found by search: id 12 gives 11, id 101 gives 12.
int SlotOf(int id) {
    for (int i = 0; i < static_cast<int>(std::size(kEntries)); ++i)
        if (kEntries[i].id == id) return i;
    return -1;
}

const char* PathOf(int id) {
    const int slot = SlotOf(id);
    return slot < 0 ? "" : kEntries[slot].path;
}

// A slot past the end gives 0, which no row uses as an id.
int IdAt(std::size_t slot) { return slot < std::size(kEntries) ? kEntries[slot].id : 0; }

}  // namespace sound_catalogue
