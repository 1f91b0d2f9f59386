/*
 * Lays pooled links between the weapon and the flying hook, deriving their number from the current
 * distance on each update. InitData opens a throw, BackHook switches from adding to removing, and
 * OverShoot closes it and empties the list. Index 0 is the link next to the hook, so links are
 * added and removed at the back of the list, the weapon's end.
 */
#include "combat/hook/Shooter.h"

#include <cmath>

#include "combat/hook/ChainRank.h"
#include "combat/hook/Hook.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

void Shooter::Awake() {
    chainList.reserve(kPrewarmLinks);
    world().pool().Prewarm(kChainTemplate, kPrewarmLinks);
    world().pool().Prewarm(Hook::kTemplate, 1);
}

void Shooter::MeasureLink() {
    // The length is measured once and kept for later throws.
    if (chainLength > 0) return;
    engine::GameObject* link = world().pool().Take(kChainTemplate, transform().position(), engine::Quaternion::Identity());
    if (!link) return;
    engine::MeshRenderer* drawn = link->GetComponentInChildren<engine::MeshRenderer>(true);
    // Our links are unit primitives: the drawn x size is the renderer's scale along x.
    if (drawn) chainLength = drawn->transform().lossyScale().x - chainOffset;
    // Half a link, so that the first link's centre lies behind the hook and its front end meets
    // it.
    initLengthOffset = chainLength * 0.5f;
    world().pool().Return(link);
}

void Shooter::InitData(Hook* flying) {
    engine::log::Write("初始化");
    isInit = true;
    isBackMove = false;
    hook = flying;
    MeasureLink();
}

engine::Vector3 Shooter::ChainDir() const {
    const Hook* h = hook.Get();
    if (!h) return engine::Vector3::Zero();
    const engine::Vector3 d = h->transform().position() - transform().position();
    // When hook and weapon coincide, the weapon's forward axis stands in for the missing
    // direction.
    return d.SqrMagnitude() > 1e-8f ? d.Normalized() : transform().forward();
}

float Shooter::LengthJudge() const {
    const Hook* h = hook.Get();
    if (!h) return 0;
    return engine::Vector3::Distance(h->transform().position(), transform().position()) + chainLength;
}

void Shooter::ChainMgr() {
    // A link length that was not measured stays 0; stopping here keeps it out of the divisions
    // below.
    if (!isInit || !hook.Get() || chainLength <= 0) return;
    const float length = LengthJudge();
    if (isBackMove)
        DestroyChain(length);
    else
        CreateChain(length);
}

void Shooter::CreateChain(float lengthOffset) {
    Hook* h = hook.Get();
    if (!h || chainLength <= 0) return;
    const engine::Vector3 d = ChainDir();
    const engine::Vector3 at = h->transform().position();
    // Links already out are placed again from the hook's new position, since the line to the
    // weapon may have turned.
    for (std::size_t i = 0; i < chainList.size(); ++i)
        if (engine::GameObject* link = chainList[i].Get())
            link->transform().SetPosition(at - d * (initLengthOffset + chainLength * static_cast<float>(i)));
    // With links of 0.5 and the hook 3.2 away, lengthOffset is 3.7, and floor(7.4) + 1 gives 8
    // links.
    const std::size_t wanted = static_cast<std::size_t>(std::floor(lengthOffset / chainLength)) + 1;
    while (chainList.size() < wanted) {
        const engine::Vector3 place = at - d * (initLengthOffset + chainLength * static_cast<float>(chainList.size()));
        engine::GameObject* link = world().pool().Take(kChainTemplate, place, h->transform().rotation(), &h->transform());
        // An empty pool result ends the loop for now; the next update tries again.
        if (!link) return;
        if (auto* rank = link->GetComponent<ChainRank>()) rank->InitData(&h->gameObject(), &gameObject());
        chainList.emplace_back(link);
    }
}

// Links that stay are not placed again: as children of the hook they travel with it. At
// lengthOffset 3.7 and links of 0.5 it keeps 7, one fewer than CreateChain lays for the same
// length.
void Shooter::DestroyChain(float lengthOffset) {
    if (chainList.empty() || chainLength <= 0) return;
    const std::size_t keep = static_cast<std::size_t>(std::floor(lengthOffset / chainLength));
    while (chainList.size() > keep) {
        ReleaseLink(chainList.back().Get());
        chainList.pop_back();
    }
}

// Must run before the flying hook is returned to the pool. A second call finds an empty list and
// releases nothing.
void Shooter::OverShoot() {
    isInit = false;
    isBackMove = false;
    hook = {};
    engine::log::Writef("技能释放完毕,锁链剩余节数：%zu", chainList.size());
    // The links go back to the pool with the flying hook they hang on.
    for (const engine::Handle<engine::GameObject>& link : chainList) ReleaseLink(link.Get());
    chainList.clear();
}

void Shooter::ReleaseLink(engine::GameObject* link) {
    if (!link) return;
    // Stops the pooled link from turning towards the old pair; InitData switches it on again at
    // its next use.
    if (auto* rank = link->GetComponent<ChainRank>()) rank->isInit = false;
    world().pool().Return(link);
}
