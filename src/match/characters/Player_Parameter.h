#pragma once
// The ten tuning values of one character. Scenes give a character its own values as an
// object of these field names (missing fields keep the defaults below); every character works
// on a private copy, so a change never touches another character.
#include "platform/data/FieldReaders.h"

struct Player_Parameter {
    float Kill_BaseSpeed = 2.6f;        // walking speed while killer
    float BaseAttackDistance = 0.7f;    // the killer's reach
    float BaseAttackDeltaTime = 1.5f;   // seconds between two attacks
    float BaseAttackAngle = 30;         // attack half-angle, degrees
    float BaseViewAngle = 60;           // vision cone angle, degrees
    float BaseMaxViewRadius = 5;        // vision cone outer radius
    float BaseMinViewRadius = 1.2f;     // vision cone inner (all-round) radius
    int Human_Health = 1;               // hits a survivor takes; caught at 0
    float Human_BaseSpeed = 2.6f;       // walking speed while survivor
    float Help_BaseSpeed = 1;           // rescue speed factor

    bool operator==(const Player_Parameter&) const = default;
    void CopyValue(const Player_Parameter& other) { *this = other; }
    // Every field to 0: the starting point of a set of bonuses.
    void Reset() { *this = Player_Parameter{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}; }
};

// Data-file reader for a Player_Parameter field: an object with any of the ten field names.
// Found by argument-dependent lookup from the engine's field registration.
bool ReadField(const engine::DataValue& v, Player_Parameter& out, engine::LoadContext& ctx);
