#pragma once
// KillerMoveToTarget: a scripted chase of some levels. While `killer` is the killer it keeps
// `target` on the killer's list of seen survivors (so the killer hunts it wherever it is), and
// drives the head icons itself: the exclamation mark stays up. The material `mat` (a shared
// material by name) turns black while the developer's clear-background flag is on.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"

namespace engine {
class Material;
}
class HumanBase;
class KillerHeadIcons;

class KillerMoveToTarget : public engine::Component {
public:
    engine::Handle<HumanBase> killer;
    engine::Handle<HumanBase> target;
    engine::Handle<KillerHeadIcons> effectControl;
    std::string mat;             // shared material name; empty: none
    engine::Color baseColor;     // "_BaseColor" of `mat` before the first frame

    void Start() override;
    void Update() override;

private:
    std::shared_ptr<engine::Material> material_;
};
