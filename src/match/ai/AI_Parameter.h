#pragma once
// The AI characters' tuning. Scenes give it as an object of these field names (missing
// fields keep the values below). Only the give-up time of the killer's chase, its search
// chance and the two per-decision chances of a survivor are read by the decisions; the rest
// is kept for the tuning tools.
#include "platform/data/FieldReaders.h"
#include "platform/math/Vector3.h"

struct AI_Parameter {
    float AttackChance = 0;
    float ExamineChance = 0;
    float ZombiePatrolRange = 0;
    engine::Vector2 ZombieGiveUpChaseTime{0, 0};  // (min, max) seconds of the give-up countdown
    engine::Vector2 ZombieIntervalTime{0, 0};
    float EscapeChance = 0;
    float HumanPatrolRange = 0;
    engine::Vector2 HumanIntervalTime{3, 8};
    float HumanTouchRange = 0.1f;  // chance, per decision, of going to press a switch
    float HumanOpenRange = 0.2f;   // chance, per decision, of heading for the exit
    // Chance, per decision of a killer with nobody in sight, of searching a place survivors
    // must go (a switch still up, the open exit, a fallen survivor) instead of wandering.
    float ZombieSearchChance = 0;
};

// Data-file reader: an object with any of the field names above.
bool ReadField(const engine::DataValue& v, AI_Parameter& out, engine::LoadContext& ctx);
