#pragma once
// Private to the navigation module: the Detour crowd behind NavigationSystem, and the
// translation between NavAgent's contract and the crowd's.
//
// The crowd crosses links by itself and has no hook to stop that; for agents with
// autoTraverseOffMeshLink off we take the agent out of the crowd the moment it starts on a
// link, walk it to the link's start ourselves, and put it back at the link's end when the
// game completes the link.
#include <DetourCrowd.h>

#include <array>
#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

class NavAgent;
struct NavSurfaceData;

struct CrowdDriver {
    CrowdDriver(NavSurfaceData& surface, int maxAgents);
    ~CrowdDriver();
    CrowdDriver(const CrowdDriver&) = delete;
    CrowdDriver& operator=(const CrowdDriver&) = delete;

    // Puts the agent in the crowd at the surface point nearest to `surfacePosition`, and
    // resumes its destination if it has one. False when the crowd is full.
    bool Add(NavAgent& agent, Vector3 surfacePosition);
    void Remove(NavAgent& agent);
    // Plans the agent's path to its destination again.
    bool RequestDestination(NavAgent& agent);
    void Brake(NavAgent& agent);
    void MoveAlongSurface(NavAgent& agent, Vector3 offset);
    const dtCrowdAgent* Get(const NavAgent& agent) const;

    // The frame: hand moves and settings in, the crowd's update, positions out.
    void Update(std::vector<NavAgent*>& agents, float dt);

    NavSurfaceData& surface;
    const int capacity;  // the most agents the crowd holds at once
    dtCrowd* crowd = nullptr;

private:
    int FilterFor(int areaMask);
    dtCrowdAgentParams ParamsOf(const NavAgent& agent);
    void BeforeUpdate(NavAgent& agent);
    void AfterUpdate(NavAgent& agent, float dt);
    void StepTowardLink(NavAgent& agent, float dt);
    bool CaptureLink(NavAgent& agent, const dtCrowdAgent& ag);
    float RemainingAlongCorners(const dtCrowdAgent& ag) const;
    void WritePosition(NavAgent& agent, Vector3 surfacePosition);

    std::array<int, DT_CROWD_MAX_QUERY_FILTER_TYPE> filterMasks_{};
    int filterCount_ = 0;
    std::vector<dtPolyRef> linkAhead_;  // per crowd index: the link the agent's path crosses next
};

}  // namespace engine
