/*
 * Tells the shared component type table which fields of the agent, link and door components it may
 * reach, pairing a text name with a member pointer for each. The text is spelled out separately
 * from the C++ member, so renaming a member leaves the registered name as it was.
 */
#include "platform/data/ComponentTypes.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavLink.h"
#include "platform/navigation/NavigationSystem.h"

namespace engine {

void RegisterNavigationComponents() {
    auto& types = ComponentTypes::Get();
    // Settings only: state that the navigation system writes at run time, such as hasPath_, slot_
    // and crowdIndex_, is left out.
    types.Register<NavAgent>("NavAgent")
        .Field("speed", &NavAgent::speed)
        .Field("angularSpeed", &NavAgent::angularSpeed)
        .Field("acceleration", &NavAgent::acceleration)
        .Field("braking", &NavAgent::braking)
        .Field("stoppingDistance", &NavAgent::stoppingDistance)
        .Field("radius", &NavAgent::radius)
        .Field("height", &NavAgent::height)
        .Field("baseOffset", &NavAgent::baseOffset)
        .Field("areaMask", &NavAgent::areaMask)
        .Field("autoTraverseOffMeshLink", &NavAgent::autoTraverseOffMeshLink)
        .Field("updateRotation", &NavAgent::updateRotation)
        .Field("obstacleAvoidance", &NavAgent::obstacleAvoidance);
    types.Register<NavLink>("NavLink")
        .Field("startPoint", &NavLink::startPoint)
        .Field("endPoint", &NavLink::endPoint)
        .Field("bidirectional", &NavLink::bidirectional)
        .Field("area", &NavLink::area)
        .Field("width", &NavLink::width);
    types.Register<NavDoor>("NavDoor")
        .Field("id", &NavDoor::id)
        .Field("center", &NavDoor::center)
        .Field("size", &NavDoor::size);
}

}  // namespace engine
