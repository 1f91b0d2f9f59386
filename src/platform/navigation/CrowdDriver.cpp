/*
 * Moves NavAgents over the navigation mesh with a Detour crowd and writes the results back to
 * their transforms. Each Update() first passes every member's settings, requests and hand moves to
 * the crowd, then advances the crowd once, then reads back position, velocity and path progress.
 * An agent belongs to the crowd while its crowdIndex_ is 0 or more. One that must cross an
 * off-mesh link by itself is taken out and walked to the link's start here. Crowd positions lie on
 * the surface; transforms sit baseOffset higher.
 */
#include "platform/navigation/CrowdDriver.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavSurfaceData.h"

namespace engine {
namespace {

constexpr float kMaxAgentRadius = 1.0f;                 // sizes the crowd's neighbour grid
constexpr float kTargetExtents[3] = {2.0f, 2.0f, 2.0f}; // how far a destination may be off the surface
constexpr float kArrivalSlack = 0.05f;                  // "arrived" within this even at stopping distance 0
constexpr float kHandMoveTolerance = 1e-4f;

Vector3 FromDt(const float* v) { return {v[0], v[1], v[2]}; }

// While a route is still being searched, the crowd's corners don't yet describe the way to the new
// destination, so AfterUpdate() neither measures along them nor declares arrival.
bool Pending(const dtCrowdAgent& ag) {
    return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Lets BeforeUpdate() pass settings on only when they changed. A parameter newly set in ParamsOf()
// must be compared here too, or changing it at run time has no effect.
bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed && a.collisionQueryRange == b.collisionQueryRange &&
           a.pathOptimizationRange == b.pathOptimizationRange && a.separationWeight == b.separationWeight &&
           a.updateFlags == b.updateFlags && a.obstacleAvoidanceType == b.obstacleAvoidanceType &&
           a.queryFilterType == b.queryFilterType && a.userData == b.userData;
}

void Turn(NavAgent& agent, Vector3 velocity, float dt) {
    // Dropping the height keeps the agent upright on slopes. Below 0.1 m/s (0.01 squared) the
    // direction is mostly noise, so the heading stays as it is.
    const Vector3 flat{velocity.x, 0, velocity.z};
    if (!agent.updateRotation || flat.SqrMagnitude() < 0.01f) return;
    Transform& t = agent.transform();
    t.SetRotation(Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(flat), agent.angularSpeed * dt));
}

// Avoidance settings slot of agents that close in on another.
constexpr unsigned char kCloseInAvoidance = 1;

}  // namespace

CrowdDriver::CrowdDriver(NavSurfaceData& s, int maxAgents) : surface(s), capacity(maxAgents), crowd(dtAllocCrowd()) {
    // The crowd goes on using this mesh, so the mesh must outlive the driver.
    crowd->init(maxAgents, kMaxAgentRadius, surface.mesh);
    // One avoidance setting for everyone: 5 directions × 2 rings, one refinement (the cheap
    // end of Detour's range; good enough for a handful of characters in open rooms).
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    // The same with a short look-ahead, for agents that close in on another (a chaser): they
    // steer round walls and others only just before touching, instead of circling their prey.
    avoidance.horizTime = 0.25f;
    crowd->setObstacleAvoidanceParams(kCloseInAvoidance, &avoidance);
    // One entry per crowd index: the link polygon next on that agent's path, or 0 for none.
    linkAhead_.assign(static_cast<size_t>(maxAgents), 0);
}

CrowdDriver::~CrowdDriver() { dtFreeCrowd(crowd); }

// Gives each distinct area mask its own crowd filter slot and reuses it for later agents with the
// same mask. Slots are never released. Once all are taken, the assert fires in debug builds;
// without asserts, the agent shares slot 0 and so that slot's mask.
int CrowdDriver::FilterFor(int areaMask) {
    for (int i = 0; i < filterCount_; ++i)
        if (filterMasks_[static_cast<size_t>(i)] == areaMask) return i;
    assert(filterCount_ < DT_CROWD_MAX_QUERY_FILTER_TYPE && "more than 16 different area masks");
    if (filterCount_ >= DT_CROWD_MAX_QUERY_FILTER_TYPE) return 0;
    filterMasks_[static_cast<size_t>(filterCount_)] = areaMask;
    SetFilterMask(*crowd->getEditableFilter(filterCount_), areaMask);
    return filterCount_++;
}

dtCrowdAgentParams CrowdDriver::ParamsOf(const NavAgent& a) {
    const bool following = a.hasPath_ && !a.arrived_;
    dtCrowdAgentParams p{};
    p.radius = std::max(a.radius, 0.01f);
    p.height = std::max(a.height, 0.01f);
    // The crowd limits every change of speed by this one value, so it switches with intent:
    // acceleration while following a path or a requested velocity, braking otherwise. That is why
    // the parameters are rebuilt each frame.
    p.maxAcceleration = std::max(following || a.velocityRequested_ ? a.acceleration : a.braking, 0.0f);
    p.maxSpeed = std::max(a.speed, 0.0f);
    // Ranges grow with the agent: a radius of 0.5 looks 6 metres around for neighbours and 15
    // metres ahead for path shortcuts.
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    // No separation push: agents still never overlap and steer around each other, but a
    // chaser can close in to touching distance (the sum of the radii), as a chase needs.
    p.separationWeight = 0;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS |
                    DT_CROWD_OPTIMIZE_TOPO;
    // Turning obstacleAvoidance off does not stop avoidance; it picks the slot with the short
    // look-ahead.
    p.obstacleAvoidanceType = a.obstacleAvoidance ? 0 : kCloseInAvoidance;
    p.queryFilterType = static_cast<unsigned char>(FilterFor(a.areaMask));
    p.userData = const_cast<NavAgent*>(&a);
    return p;
}

const dtCrowdAgent* CrowdDriver::Get(const NavAgent& agent) const {
    return agent.crowdIndex_ >= 0 ? crowd->getAgent(agent.crowdIndex_) : nullptr;
}

void CrowdDriver::WritePosition(NavAgent& agent, Vector3 surfacePosition) {
    Transform& t = agent.transform();
    t.SetPosition(surfacePosition + Vector3{0, agent.baseOffset, 0});
    // Read back rather than reusing the value just set, so that rounding inside the transform is
    // not mistaken for a hand move in BeforeUpdate().
    agent.writtenPosition_ = t.position();
}

// ---- membership ----

bool CrowdDriver::Add(NavAgent& agent, Vector3 surfacePosition) {
    const dtCrowdAgentParams params = ParamsOf(agent);
    const float pos[3] = {surfacePosition.x, surfacePosition.y, surfacePosition.z};
    const int index = crowd->addAgent(pos, &params);
    if (index < 0) {
        log::Writef("navigation: the crowd is full (%d agents); '%s' stays put", crowd->getAgentCount(),
                    agent.gameObject().name.c_str());
        return false;
    }
    agent.crowdIndex_ = index;
    // Crowd indices are reused, so a link remembered for the previous holder must be cleared.
    linkAhead_[static_cast<size_t>(index)] = 0;
    // The crowd may have shifted the point onto the nearest surface, and the object has to follow.
    WritePosition(agent, FromDt(crowd->getAgent(index)->npos));
    // A new crowd member has no target, so an existing path is requested again. This clears
    // arrived_ as well: an agent moved by hand after arriving sets off for its destination once
    // more.
    if (agent.hasPath_)
        RequestDestination(agent);
    else
        Brake(agent);
    return true;
}

void CrowdDriver::Remove(NavAgent& agent) {
    if (agent.crowdIndex_ < 0) return;
    crowd->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
}

// Returns false without changing anything when the agent is outside the crowd. If no polygon lies
// within reach of the destination, the path is dropped and the agent brakes. On success
// destination_ becomes the nearest surface point, which may differ from the point asked for.
bool CrowdDriver::RequestDestination(NavAgent& agent) {
    const dtCrowdAgent* ag = Get(agent);
    if (!ag) return false;
    const float target[3] = {agent.destination_.x, agent.destination_.y, agent.destination_.z};
    dtPolyRef ref = 0;
    float nearest[3];
    surface.query->findNearestPoly(target, kTargetExtents, crowd->getFilter(ag->params.queryFilterType), &ref, nearest);
    agent.requestWaiting_ = false;
    if (!ref || !crowd->requestMoveTarget(agent.crowdIndex_, ref, nearest)) {
        agent.hasPath_ = false;
        Brake(agent);
        return false;
    }
    agent.destination_ = FromDt(nearest);
    agent.hasPath_ = true;
    agent.arrived_ = false;
    return true;
}

// Asking for zero velocity replaces any path target in the crowd, and the agent then slows down at
// the rate ParamsOf() chose instead of stopping dead.
void CrowdDriver::Brake(NavAgent& agent) {
    const float zero[3] = {0, 0, 0};
    if (agent.crowdIndex_ >= 0) crowd->requestMoveVelocity(agent.crowdIndex_, zero);
}

void CrowdDriver::MoveAlongSurface(NavAgent& agent, Vector3 offset) {
    if (agent.crowdIndex_ < 0) return;
    dtCrowdAgent* ag = crowd->getEditableAgent(agent.crowdIndex_);
    // During a link crossing the crowd animates the position itself, so an offset is ignored then.
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) return;
    const float target[3] = {ag->npos[0] + offset.x, ag->npos[1] + offset.y, ag->npos[2] + offset.z};
    // The corridor slides the move along the mesh and stops it at edges, keeping path and position
    // in step; setting npos alone would leave the path behind.
    ag->corridor.movePosition(target, surface.query, crowd->getFilter(ag->params.queryFilterType));
    dtVcopy(ag->npos, ag->corridor.getPos());
    WritePosition(agent, FromDt(ag->npos));
}

// ---- the frame ----

void CrowdDriver::Update(std::vector<NavAgent*>& agents, float dt) {
    // Every member is prepared before the single crowd step, because agents steer around one
    // another in it.
    for (NavAgent* a : agents)
        if (a->crowdIndex_ >= 0) BeforeUpdate(*a);
    crowd->update(dt, nullptr);
    for (NavAgent* a : agents) {
        if (a->crowdIndex_ >= 0)
            AfterUpdate(*a, dt);
        else if (a->approachingLink_)
            StepTowardLink(*a, dt);
        // A velocity request counts for one update only; it must be repeated each frame to keep
        // its effect.
        a->velocityRequested_ = false;
    }
}

void CrowdDriver::BeforeUpdate(NavAgent& agent) {
    // Moved by hand since we last placed it: the agent goes where the object is.
    const Vector3 now = agent.transform().position();
    // Removing and adding again also drops the old corridor, which would no longer start at the
    // agent. The tolerance is a tenth of a millimetre, squared to match the squared distance.
    if ((now - agent.writtenPosition_).SqrMagnitude() > kHandMoveTolerance * kHandMoveTolerance) {
        Remove(agent);
        // On failure the agent has no crowd index, so nothing below may run.
        if (!Add(agent, now - Vector3{0, agent.baseOffset, 0})) return;
    }
    dtCrowdAgent* ag = crowd->getEditableAgent(agent.crowdIndex_);
    const dtCrowdAgentParams params = ParamsOf(agent);
    if (!SameParams(params, ag->params)) crowd->updateAgentParameters(agent.crowdIndex_, &params);

    const bool following = agent.hasPath_ && !agent.arrived_;
    if (agent.velocityRequested_) {
        const float v[3] = {agent.requestedVelocity_.x, agent.requestedVelocity_.y, agent.requestedVelocity_.z};
        // An agent on a path keeps its target, and only its current velocity is replaced; one
        // without a path gets the velocity as its target.
        if (!following) crowd->requestMoveVelocity(agent.crowdIndex_, v);
        // Writing vel directly skips the acceleration ramp.
        dtVcopy(ag->vel, v);
    } else if (!following && (ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY || dtVlenSqr(ag->targetPos) > 0)) {
        // Sent once, not every frame: in velocity mode targetPos holds the requested velocity, so
        // a zero there means the agent is already braking.
        Brake(agent);
    }
    const int n = ag->ncorners;
    // The corner list ends at an off-mesh link, so testing the last corner is enough. The polygon
    // is saved before the crowd step because the step that starts a crossing moves the corridor
    // past the link; CaptureLink() reads it afterwards.
    const bool linkNext = n > 0 && (ag->cornerFlags[n - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION);
    linkAhead_[static_cast<size_t>(agent.crowdIndex_)] = linkNext ? ag->cornerPolys[n - 1] : 0;
}

// Adds up the legs through the known corners. The crowd keeps only the next few, so when the
// path's end is not among them a straight line to the target covers the rest. Legs of 3 and 4
// metres with the target 10 metres further on give 17, and the real way may be longer.
float CrowdDriver::RemainingAlongCorners(const dtCrowdAgent& ag) const {
    float total = 0;
    const float* from = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
        total += dtVdist(from, &ag.cornerVerts[i * 3]);
        from = &ag.cornerVerts[i * 3];
    }
    const bool endInSight = ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
    if (!endInSight) total += dtVdist(from, ag.corridor.getTarget());
    return total;
}

void CrowdDriver::AfterUpdate(NavAgent& agent, float dt) {
    const dtCrowdAgent* ag = crowd->getAgent(agent.crowdIndex_);
    if (ag->state == DT_CROWDAGENT_STATE_OFFMESH) {
        const bool starting = !agent.onLink_;
        // The order of the tests matters: the link's ends are captured on the first frame of every
        // crossing, also when the crowd does the crossing. If the capture fails, the crowd carries
        // the agent whatever the setting.
        if (starting && CaptureLink(agent, *ag) && !agent.autoTraverseOffMeshLink) {
            // Out of the crowd, the agent is walked to the link's start over the next frames.
            // After that Update() no longer moves it until it is added again.
            Remove(agent);
            agent.approachingLink_ = true;
            StepTowardLink(agent, dt);
            return;
        }
        agent.onLink_ = true;  // the crowd carries it across
    } else {
        agent.onLink_ = false;
    }
    WritePosition(agent, FromDt(ag->npos));
    agent.velocity_ = FromDt(ag->vel);
    Turn(agent, agent.velocity_, dt);
    if (!agent.hasPath_) {
        agent.remaining_ = 0;
        return;
    }
    if (Pending(*ag)) {
        agent.remaining_ = Vector3::Distance(FromDt(ag->npos), agent.destination_);
        return;
    }
    if (agent.arrived_) {
        // Braking has replaced the crowd's path target, so the distance is taken to the end point
        // saved on arrival.
        agent.remaining_ = Vector3::Distance(FromDt(ag->npos), agent.pathEnd_);
        return;
    }
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
        agent.hasPath_ = false;
        agent.status_ = NavPathStatus::Invalid;
        agent.remaining_ = 0;
        Brake(agent);
        return;
    }
    // A partial path leads only as near to the destination as the mesh allows, and remaining_ then
    // measures to that reachable end.
    agent.status_ = ag->partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    agent.remaining_ = RemainingAlongCorners(*ag);
    // Brake in time to come to rest at the stopping distance.
    const float speed = dtVlen(ag->vel);
    // Distance needed to stop is v² / 2a: at 3 m/s with braking 9 it is 0.5, so a stopping
    // distance of 1 starts the braking at 1.5 metres.
    const float brakingDistance = agent.braking > 0 ? speed * speed / (2 * agent.braking) : 0;
    // Only a walking agent can arrive; otherwise a link close to the goal could end the path in
    // mid-crossing.
    if (ag->state == DT_CROWDAGENT_STATE_WALKING &&
        agent.remaining_ <= std::max(agent.stoppingDistance + brakingDistance, kArrivalSlack)) {
        agent.arrived_ = true;
        // Saved before Brake(), since the path is given up there.
        agent.pathEnd_ = FromDt(ag->corridor.getTarget());
        Brake(agent);
    }
}

// The crowd has just put the agent on a link: which link, and which end it starts from.
bool CrowdDriver::CaptureLink(NavAgent& agent, const dtCrowdAgent& ag) {
    const dtPolyRef ref = linkAhead_[static_cast<size_t>(agent.crowdIndex_)];
    const dtOffMeshConnection* link = ref ? surface.mesh->getOffMeshConnectionByRef(ref) : nullptr;
    // False tells AfterUpdate() that the ends are unknown, so the crowd must finish the crossing.
    if (!link) return false;
    Vector3 a = FromDt(&link->pos[0]), b = FromDt(&link->pos[3]);
    const Vector3 here = FromDt(ag.npos);
    // The link stores its ends in one fixed order but may be entered from either side; the end
    // nearer to the agent is taken as the start.
    if (Vector3::Distance(here, b) < Vector3::Distance(here, a)) std::swap(a, b);
    agent.linkStart_ = a;
    agent.linkEnd_ = b;
    return true;
}

// Walks straight to the link's start at full speed, without the crowd's avoidance or acceleration.
// At speed 3 and a frame of 0.02 seconds, each step is 0.06 metres.
void CrowdDriver::StepTowardLink(NavAgent& agent, float dt) {
    const Vector3 current = agent.transform().position() - Vector3{0, agent.baseOffset, 0};
    const Vector3 toStart = agent.linkStart_ - current;
    const float distance = toStart.Magnitude();
    const float step = agent.speed * dt;
    // The last step lands exactly on the start and hands over from approaching to being on the
    // link. The fixed limit also keeps the division below from meeting a zero distance when speed
    // or dt is 0.
    if (distance <= step || distance < 1e-3f) {
        WritePosition(agent, agent.linkStart_);
        agent.velocity_ = Vector3::Zero();
        agent.approachingLink_ = false;
        agent.onLink_ = true;
        return;
    }
    agent.velocity_ = toStart / distance * agent.speed;
    WritePosition(agent, current + toStart / distance * step);
    Turn(agent, agent.velocity_, dt);
}

}  // namespace engine
