/*
 * Registers the two service components under the type names that data files must use for them.
 */
#include "services/RegisterServiceComponents.h"

#include "platform/data/ComponentTypes.h"
#include "services/NetWorkJudge.h"
#include "services/SDKInit.h"

void RegisterServiceComponents() {
    auto& types = engine::ComponentTypes::Get();
    types.Register<SDKInit>("SDKInit");
    types.Register<NetWorkJudge>("NetWorkJudge");
}
