/*
 * Keeps the agent's own movement state and passes motion requests to the crowd held by its
 * NavigationSystem. Calls fall into two cases: while crowdIndex_ is set the crowd is driven
 * directly, and while the agent is on or nearing a link, requests are only recorded until
 * CompleteOffMeshLink puts it back. With no system or no crowd, requests are refused or ignored.
 */
#include "platform/navigation/NavAgent.h"

#include "platform/core/GameObject.h"
#include "platform/navigation/CrowdDriver.h"
#include "platform/navigation/NavigationSystem.h"

namespace engine {

NavAgent::~NavAgent() {
    // Covers an agent destroyed while still registered, so the system is not left holding a
    // pointer to it.
    if (system_) system_->Unregister(*this);
}

void NavAgent::OnEnable() {
    if (NavigationSystem* n = NavigationSystem::Of(world())) n->Register(*this);
}

void NavAgent::OnDisable() {
    if (system_) system_->Unregister(*this);
}

bool NavAgent::SetDestination(Vector3 target) {
    if (!system_ || !system_->crowd_) return false;
    // The same point again (AI code sets it every frame): the path in hand stands.
    if (hasPath_ && (target - requestedTarget_).SqrMagnitude() < 1e-6f) return true;
    requestedTarget_ = target;
    destination_ = target;
    if (crowdIndex_ < 0) {
        // On a link: the path is planned when the agent is back on the surface.
        if (!onLink_ && !approachingLink_) return false;
        // Marks the path as held although nothing is planned yet; requestWaiting_ makes
        // pathPending() true in the meantime.
        hasPath_ = true;
        requestWaiting_ = true;
        arrived_ = false;
        return true;
    }
    return system_->crowd_->RequestDestination(*this);
}

void NavAgent::ResetPath() {
    // Clearing this also lets SetDestination plan again for the same point, since its repeat check
    // needs hasPath_.
    hasPath_ = false;
    arrived_ = false;
    requestWaiting_ = false;
    remaining_ = 0;
    status_ = NavPathStatus::Invalid;
    if (system_ && system_->crowd_) system_->crowd_->Brake(*this);
}

bool NavAgent::pathPending() const {
    if (requestWaiting_) return true;
    const dtCrowdAgent* ag = system_ && system_->crowd_ ? system_->crowd_->Get(*this) : nullptr;
    if (!ag || !hasPath_) return false;
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavPathStatus NavAgent::pathStatus() const { return hasPath_ ? status_ : NavPathStatus::Invalid; }

float NavAgent::remainingDistance() const { return hasPath_ ? remaining_ : 0; }

void NavAgent::SetVelocity(Vector3 v) {
    if (!system_) return;  // a disabled agent does not move
    requestedVelocity_ = v;
    velocityRequested_ = true;
    // Written at once so velocity() already returns the new value before the crowd's next update.
    velocity_ = v;
}

void NavAgent::Move(Vector3 offset) {
    if (system_ && system_->crowd_) system_->crowd_->MoveAlongSurface(*this, offset);
}

bool NavAgent::Warp(Vector3 position) {
    if (!system_ || !system_->crowd_ || !system_->surface_) return false;
    NavHit hit;
    // Sampled before anything changes: with no allowed surface within 2 units, the agent keeps its
    // place, link state and velocity.
    if (!system_->surface_->SamplePosition(position, hit, 2.0f, areaMask)) return false;
    system_->crowd_->Remove(*this);
    approachingLink_ = onLink_ = false;
    velocity_ = Vector3::Zero();
    return system_->crowd_->Add(*this, hit.position);
}

bool NavAgent::isOnNavMesh() const {
    if (onLink_ || approachingLink_) return true;
    const dtCrowdAgent* ag = system_ && system_->crowd_ ? system_->crowd_->Get(*this) : nullptr;
    return ag && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

OffMeshLinkData NavAgent::currentOffMeshLinkData() const {
    if (!onLink_ && !approachingLink_) return {};
    return {linkStart_, linkEnd_, true};
}

void NavAgent::CompleteOffMeshLink() {
    // An agent the crowd carries across (autoTraverseOffMeshLink) lands by itself.
    if ((!onLink_ && !approachingLink_) || crowdIndex_ >= 0) return;
    // Both flags drop before Add, so the agent no longer counts as on a link when it rejoins at
    // linkEnd_ and its destination is resumed.
    onLink_ = approachingLink_ = false;
    velocity_ = Vector3::Zero();
    if (system_ && system_->crowd_) system_->crowd_->Add(*this, linkEnd_);
}

}  // namespace engine
