/*
 * Binds component and field names, given as strings, to C++ classes and member pointers in the
 * engine's one type registry, so that data can name them. Three file-local helpers each receive
 * that registry by reference and add one group of types; the public function fetches it, runs
 * them, then hands over to the props registration. Its last two steps concern running code instead
 * of data: they install a judge factory on HumanBase and route match cues to the audio manager.
 */
#include "combat/RegisterAiAndCombatComponents.h"

#include "combat/audio/AudioManager.h"
#include "combat/judges/AttackJudges.h"
#include "combat/judges/CasqueControl.h"
#include "combat/judges/GunEffector.h"
#include "combat/judges/HumanSheid.h"
#include "combat/props/RegisterPropComponents.h"
#include "combat/vision/FieldOfView.h"
#include "combat/vision/ZombieHeadEffectControl.h"
#include "match/ai/AIControl.h"
#include "platform/animation/AnimationComponents.h"
#include "match/ai/AIMoveToTarget.h"
#include "match/ai/KillerMoveToTarget.h"
#include "platform/data/ComponentTypes.h"
#include "platform/render/MeshRenderer.h"

namespace {

void RegisterAi(engine::ComponentTypes& types) {
    types.Register<AIControl>("AIControl")
        .Field("p_Para", &AIControl::p_Para)
        .Field("WallCurve", &AIControl::WallCurve)
        .Field("aiParameter", &AIControl::aiParameter)
        .Field("decisionController", &AIControl::decisionController)
        .Check([](AIControl& ai, engine::LoadContext& ctx) {
            // Looks only at decisionController, and passes on whatever CheckControllerLoads
            // returns; the other three fields are not examined here.
            return engine::CheckControllerLoads(ai.decisionController, ctx);
        });
    // The quoted key is what data must match, independently of the member's name: renaming one
    // does not rename the other.
    types.Register<AIMoveToTarget>("AIMoveToTarget")
        .Field("targtHuman", &AIMoveToTarget::targtHuman)
        .Field("target", &AIMoveToTarget::target);
    types.Register<KillerMoveToTarget>("KillerMoveToTarget")
        .Field("killer", &KillerMoveToTarget::killer)
        .Field("target", &KillerMoveToTarget::target)
        .Field("effectControl", &KillerMoveToTarget::effectControl)
        .Field("mat", &KillerMoveToTarget::mat);
}

void RegisterVision(engine::ComponentTypes& types) {
    // Two keys differ from their members: targetMask fills targetLayers and obstacleMask fills
    // obstacleLayers. A trailing pair of numbers gives a field's lowest and highest value, such as
    // 0 and 32 for edgeResolveIterations.
    types.Register<FieldOfView>("FieldOfView")
        .Field("viewRadius", &FieldOfView::viewRadius)
        .Field("viewAngle", &FieldOfView::viewAngle)
        .Field("hasPeripheralVision", &FieldOfView::hasPeripheralVision)
        .Field("viewRadiusPeripheralVision", &FieldOfView::viewRadiusPeripheralVision)
        .Field("edgeResolveIterations", &FieldOfView::edgeResolveIterations, 0, 32)
        .Field("edgeDstThreshold", &FieldOfView::edgeDstThreshold)
        .Field("delayBetweenFOVUpdates", &FieldOfView::delayBetweenFOVUpdates)
        .Field("targetMask", &FieldOfView::targetLayers)
        .Field("obstacleMask", &FieldOfView::obstacleLayers)
        .Field("visualizeFieldOfView", &FieldOfView::visualizeFieldOfView)
        // The cone's buffers are sized from these at start: data cannot ask for millions of rays.
        .Field("meshResolution", &FieldOfView::meshResolution, 0.0f, 10.0f)
        .Field("meshResolutionPeripheralVision", &FieldOfView::meshResolutionPeripheralVision, 0, 3600);
    types.Register<ZombieHeadEffectControl>("ZombieHeadEffectControl")
        .Field("footstep", &ZombieHeadEffectControl::footstep)
        .Field("HeightMul", &ZombieHeadEffectControl::HeightMul)
        .Field("Radius", &ZombieHeadEffectControl::Radius);
}

void RegisterWeapons(engine::ComponentTypes& types) {
    types.Register<CasqueControl>("CasqueControl")
        .Field("defaultMRs", &CasqueControl::defaultMRs)
        .Field("mrs", &CasqueControl::mrs)
        .Field("texDatas", &CasqueControl::texDatas)
        .Field("model", &CasqueControl::model);
    // This type and the next are registered by name alone, with no fields bound here.
    types.Register<HumanSheid>("HumanSheid");
    types.Register<GunEffector>("GunEffector");
}

}  // namespace

void RegisterAiAndCombatComponents() {
    auto& types = engine::ComponentTypes::Get();
    RegisterAi(types);
    RegisterVision(types);
    RegisterWeapons(types);
    RegisterPropAndHookComponents();
    HumanBase::attackJudgeFactory = &MakeAttackJudge;
    // Installs only the cue adapter; it asks for AudioManager's instance when a cue is played, not
    // now.
    AudioManager::InstallAsMatchSounds();
}
