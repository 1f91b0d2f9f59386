/*
 * Binds keys in scene and template files to component members, and gives Animator a check that
 * tries its controller during loading. A bad path is therefore reported with the file being
 * loaded, before the component is used.
 */
#include "platform/animation/AnimationComponents.h"

#include "platform/animation/Animator.h"
#include "platform/animation/ProceduralPose.h"
#include "platform/data/ComponentTypes.h"

namespace engine {

bool CheckControllerLoads(const std::string& path, LoadContext& ctx) {
    if (path.empty()) return true;
    const animation::ControllerLoad load = animation::LoadController(path);
    // Fail is called only when the load failed, and its result then becomes the result of the
    // check.
    return load || ctx.Fail(load.error.ToString());
}

void RegisterAnimationComponents() {
    // The key "controller" fills controllerPath, the same member the check reads.
    ComponentTypes::Get()
        .Register<Animator>("Animator")
        .Field("controller", &Animator::controllerPath)
        .Field("speed", &Animator::speed)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Check([](Animator& a, LoadContext& ctx) { return CheckControllerLoads(a.controllerPath, ctx); });
    ComponentTypes::Get()
        .Register<ProceduralPose>("ProceduralPose")
        .Field("body", &ProceduralPose::body)
        .Field("swing", &ProceduralPose::swing)
        .Field("lieSeconds", &ProceduralPose::lieSeconds)
        .Field("swingDegrees", &ProceduralPose::swingDegrees)
        .Field("hopHeight", &ProceduralPose::hopHeight)
        .Field("bobHeight", &ProceduralPose::bobHeight)
        .Field("spinTurns", &ProceduralPose::spinTurns);
}

}  // namespace engine
