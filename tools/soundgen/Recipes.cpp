/*
 * Ties resource paths to synthesis functions and packs finished samples into WAV bytes. The table
 * holds only function pointers, so fetching it synthesises nothing until a caller invokes an
 * entry's render. EncodeWav does not depend on the table: it appends a 44-byte header and then the
 * samples, through helpers that emit little-endian fields.
 */
#include "Recipes.h"

namespace soundgen {

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"AudioClip/开关", SwitchClick},
        {"AudioClip/大门打开", ExitDoorOpens},
        {"AudioClip/斧头挥击", AxeSwing},
        {"AudioClip/砍到人", BladeHitsPerson},
        {"AudioClip/变身喊叫", TransformationScream},
        {"AudioClip/变身效果", TransformationEffect},
        {"AudioClip/感叹号", ExclamationAlert},
        {"AudioClip/击破防暴盾", RiotShieldBreaks},
        {"AudioClip/猎枪击发", ShotgunFires},
        {"AudioClip/猎枪上膛", ShotgunReloaded},
        {"AudioClip/电锯击杀到人", ChainsawHitsPerson},
        {"AudioClip/电锯击杀盾牌", ChainsawHitsShield},
        {"AudioClip/BGM/H_Normal", SurvivorCalmMusic},
        {"AudioClip/BGM/H_High", SurvivorChasedMusic},
        {"AudioClip/BGM/H_ToNormal", SurvivorEaseMusic},
        {"AudioClip/BGM/Z_Normal", KillerMusic},
        // The chainsaw killer's own running engine, looped on its model.
        {"AudioClip/电锯引擎", ChainsawEngineLoop},
    };
    return recipes;
}

namespace {
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Shifting puts the lowest byte first whatever the host's byte order: 44100 (0xAC44) goes out
    // as 44 AC 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(tag[i]));
}
}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& pcm, int sampleRate) {
    const std::uint32_t dataBytes = std::uint32_t(pcm.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the tag and this field itself, so 36 header bytes remain to be
    // counted. One second at 22050 Hz has 44100 data bytes and stores 44136 here.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // integer PCM
    Put16(out, 1);  // mono
    Put32(out, std::uint32_t(sampleRate));
    Put32(out, std::uint32_t(sampleRate * 2));  // bytes per second
    Put16(out, 2);                              // bytes per frame
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : pcm) Put16(out, std::uint16_t(s));
    return out;
}

}  // namespace soundgen
