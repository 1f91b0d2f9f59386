#pragma once
// Whether a skin fits a model's slot: the skin is of that slot, the model is not the one tag
// it never fits, and it is for everyone, for that model, or for the model's side (survivor
// tags are below 100, killer tags above).
#include "progression/models/SkinInfo.h"

inline bool SkinFits(SkinWithRole modelTag, SkinType slot, const SkinInfo& skin) {
    if (skin.skinType != slot || skin.notSuteRole == modelTag) return false;
    const int tag = static_cast<int>(modelTag);
    const int sideLine = static_cast<int>(SkinWithRole::Killer);
    if (skin.skinWithRole == SkinWithRole::normal || skin.skinWithRole == modelTag) return true;
    if (skin.skinWithRole == SkinWithRole::Survivor) return tag < sideLine;
    if (skin.skinWithRole == SkinWithRole::Killer) return tag > sideLine;
    return false;
}
