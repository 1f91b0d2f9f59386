#pragma once
// The attack judge a character gets for a weapon name: "gun" the shotgun, "dun" the riot
// shield, "hook" the hook thrower, anything else (the empty name included) the melee swing.
// Cooldowns: the shotgun 15 s, the shield none, the others the owner's BaseAttackDeltaTime.
#include <memory>
#include <string_view>

#include "match/characters/IPlayerAttackJudge.h"

// Matches HumanBase::AttackJudgeFactory; RegisterAiAndCombatComponents installs it there.
std::unique_ptr<IPlayerAttackJudge> MakeAttackJudge(std::string_view name, HumanBase& owner);
