#pragma once
// Shooter: sits on the hook thrower's weapon and lays the chain while a throw is under way:
// links (copies of "Templates/ChainRank" from the pool) are laid from the flying hook back
// towards the weapon while it flies out, and the farthest ones are taken away while it flies
// back. Links are children of the flying hook, nearest to it first.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
}
class Hook;

class Shooter : public engine::Component {
public:
    static constexpr const char* kChainTemplate = "Templates/ChainRank";
    static constexpr float chainOffset = 0.02f;
    // Links made before play: enough for a full 8-unit throw.
    static constexpr int kPrewarmLinks = 56;

    engine::Handle<Hook> hook;  // the flying hook while a throw is under way
    float chainLength = 0;      // one link: its drawn x size less chainOffset
    float initLengthOffset = 0; // from the hook to the first link
    std::vector<engine::Handle<engine::GameObject>> chainList;
    bool isInit = false;
    bool isBackMove = false;

    void Awake() override;
    void Update() override { ChainMgr(); }

    void InitData(Hook* flying);
    void BackHook() { isBackMove = true; }
    void OverShoot();
    // The chain's wanted length now: from the hook to the weapon, plus one link.
    float LengthJudge() const;
    void CreateChain(float lengthOffset);
    void DestroyChain(float lengthOffset);
    // From the weapon towards the hook, normalized.
    engine::Vector3 ChainDir() const;
    void ChainMgr();

private:
    void MeasureLink();
    void ReleaseLink(engine::GameObject* link);
};
