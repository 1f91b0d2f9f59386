/*
 * Ties component classes to the type and field names that data files use. The strings are the
 * contract with those files: renaming a class or member in code leaves them valid, while changing
 * a string breaks the data that uses it.
 */
#include "match/characters/RegisterCharacterComponents.h"

#include "match/attributes/AnimControl.h"
#include "match/attributes/AnimRootMotion.h"
#include "match/attributes/PlayerAttribute.h"
#include "match/camera/CameraAddToStack.h"
#include "match/camera/CameraFllow.h"
#include "match/camera/EnterScene.h"
#include "match/characters/PlayerControl.h"
#include "match/input/InputManager.h"
#include "match/input/JoyStickTest.h"
#include "platform/data/ComponentTypes.h"

void RegisterMatchCharacterComponents() {
    auto& types = engine::ComponentTypes::Get();
    // p_Para is read by the ReadField overload for Player_Parameter, so a scene may list just the
    // values it changes.
    types.Register<PlayerControl>("PlayerControl")
        .Field("p_Para", &PlayerControl::p_Para)
        .Field("WallCurve", &PlayerControl::WallCurve);
    types.Register<InputManager>("InputManager");
    types.Register<JoyStickTest>("JoyStickTest");
    types.Register<AnimControl>("AnimControl");
    types.Register<AnimRootMotion>("AnimRootMotion").Field("closeNavTime", &AnimRootMotion::closeNavTime);
    types.Register<PlayerAttribute>("PlayerAttribute").Field("_startParameter", &PlayerAttribute::_startParameter);
    types.Register<CameraFllow>("CameraFllow")
        .Field("offset", &CameraFllow::offset)
        .Field("speed", &CameraFllow::speed);
    types.Register<EnterScene>("EnterScene");
    types.Register<CameraAddToStack>("CameraAddToStack");
}
