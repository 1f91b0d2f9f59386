/*
 * Ties the type names used in data to C++ component classes, and field names to their members, so
 * that loaded data can create these components and set their values. It first calls the audio
 * registration, then adds the types one by one to the shared registry. The name strings are the
 * keys that data has to use, so renaming one breaks data that still carries the old name.
 */
#include "combat/effects/RegisterEffectComponents.h"

#include "combat/audio/OtherAudioSourcePlay.h"
#include "combat/effects/CanvasScaleSetting.h"
#include "combat/effects/EffectColors.h"
#include "combat/effects/FPSCountCheck.h"
#include "combat/effects/OverReaction.h"
#include "combat/effects/RotateObj.h"
#include "combat/effects/RotateUI.h"
#include "platform/audio/AudioComponents.h"
#include "platform/data/ComponentTypes.h"

void RegisterEffectComponents() {
    engine::RegisterAudioComponents();
    auto& types = engine::ComponentTypes::Get();
    types.Register<OtherAudioSourcePlay>("OtherAudioSourcePlay").Field("isDianJu", &OtherAudioSourcePlay::isDianJu);
    types.Register<EffectColors>("EffectColors");
    types.Register<FPSCountCheck>("FPSCountCheck");
    types.Register<RotateObj>("RotateObj").Field("angle", &RotateObj::angle);
    types.Register<RotateUI>("RotateUI").Field("angle", &RotateUI::angle);
    types.Register<CanvasScaleSetting>("CanvasScaleSetting");
    types.Register<OverReaction>("OverReaction")
        .Field("maxDeformScale", &OverReaction::maxDeformScale)
        .Field("minDeformScale", &OverReaction::minDeformScale)
        .Field("deformPower", &OverReaction::deformPower)
        .Field("undeformPower", &OverReaction::undeformPower);
}
