/*
 * Picks the attack judge class for a weapon name and builds it with the tuning values kept here.
 * Names are compared exactly, case included, and the caller owns the new judge.
 */
#include "combat/judges/AttackJudges.h"

#include "combat/hook/PlayerPirateAtk.h"
#include "combat/judges/PlayerGun.h"
#include "combat/judges/PlayerNormalAttack.h"
#include "combat/judges/PlayerShield.h"
#include "match/characters/HumanBase.h"

namespace {
constexpr float kGunDistance = 1.5f;
constexpr float kGunTurnSeconds = 0.2f;
constexpr int kShieldBlows = 1;
constexpr float kShieldTurnSeconds = 0.3f;
constexpr float kHookSkillRadius = 2.5f;
// Runs from the throw: an unobstructed flight takes PlayerPirateAtk::kAttackDuration, 2 s, which
// leaves 3 s after the hook is back.
constexpr float kHookSkillCooldown = 5.0f;
constexpr float kHookChargeSeconds = 1.5f;
}  // namespace

std::unique_ptr<IPlayerAttackJudge> MakeAttackJudge(std::string_view name, HumanBase& owner) {
    if (name == "gun") return std::make_unique<PlayerGun>(&owner, PlayerGun::kCooldownSeconds, kGunDistance, kGunTurnSeconds);
    if (name == "dun") return std::make_unique<PlayerShield>(&owner, kShieldBlows, kShieldTurnSeconds);
    // Read when the judge is made, and passed on as a plain number.
    const float cooldown = owner.p_Para.BaseAttackDeltaTime;
    if (name == "hook")
        return std::make_unique<PlayerPirateAtk>(&owner, cooldown, kHookSkillRadius, kHookSkillCooldown, kHookChargeSeconds);
    return std::make_unique<PlayerNormalAttack>(&owner, cooldown);
}
