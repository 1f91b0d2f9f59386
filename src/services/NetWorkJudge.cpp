/*
 * Polls the network and switches the time scale together with the notice. The notice's active
 * state doubles as the memory of being offline, so each branch acts only on a change.
 */
#include "services/NetWorkJudge.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/services/NetworkReachability.h"

void NetWorkJudge::Start() {
    if (transform().childCount() > 0) notice_ = &transform().GetChild(0)->gameObject();
    if (notice_) notice_->SetActive(false);
}

void NetWorkJudge::Update() {
    sinceCheck_ += world().time().unscaledDeltaTime;
    if (sinceCheck_ < kCheckSeconds) return;
    // Subtracting keeps the overshoot: a check at 1.02 seconds leaves 0.02 towards the next.
    sinceCheck_ -= kCheckSeconds;
    Check();
}

void NetWorkJudge::Check() {
    // Without a child object the game is never frozen.
    if (!notice_) return;
    const bool online = engine::NetworkReachability().Reachable();
    if (!online && !notice_->activeSelf()) {
        engine::log::Write("network: offline; the game waits");
        world().SetTimeScale(0.0f);
        notice_->SetActive(true);
    } else if (online && notice_->activeSelf()) {
        engine::log::Write("network: back online");
        world().SetTimeScale(1.0f);
        notice_->SetActive(false);
    }
}
