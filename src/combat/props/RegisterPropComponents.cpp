/*
 * Registers the component types under fixed names, some with fields that can be set by name, and
 * installs the two functions through which the match code uses a prop or starts a stun.
 */
#include "combat/props/RegisterPropComponents.h"

#include "combat/hook/ChainRank.h"
#include "combat/hook/Hook.h"
#include "combat/hook/Shooter.h"
#include "combat/props/PropAI.h"
#include "combat/props/PropUI.h"
#include "combat/props/PropsManager.h"
#include "combat/props/ShaderSpeedControl.h"
#include "combat/props/Trap.h"
#include "combat/props/VertigoBuff.h"
#include "match/ai/PropUse.h"
#include "match/controller/StunEffect.h"
#include "platform/data/ComponentTypes.h"

void RegisterPropAndHookComponents() {
    auto& types = engine::ComponentTypes::Get();
    // These strings are the link to the data that names the types, so a renamed class should keep
    // its string.
    types.Register<PropsManager>("PropsManager");
    types.Register<VertigoBuff>("VertigoBuff").Field("DurationTime", &VertigoBuff::DurationTime);
    // The match's entry points into the props and the stun.
    PropUse::Install([](HumanBase* user, PropType kind) { return PropsManager::Instance()->UseProp(user, kind); });
    // The lambda above asks for Instance() at each call, because the manager goes with its level;
    // StartOn is handed over directly.
    StunEffect::Install(&VertigoBuff::StartOn);
    types.Register<PropAI>("PropAI").Field("levelFloor", &PropAI::levelFloor);
    types.Register<PropUI>("PropUI").Field("propName", &PropUI::propName);
    types.Register<Trap>("Trap").Field("trappingTime", &Trap::trappingTime);
    types.Register<ShaderSpeedControl>("ShaderSpeedControl");
    types.Register<Hook>("Hook").Field("moveDurTime", &Hook::moveDurTime);
    types.Register<Shooter>("Shooter");
    types.Register<ChainRank>("ChainRank");
}
