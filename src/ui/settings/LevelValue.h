#pragma once
// The player's level as the developer tools change it: one observable bound to the key
// "Level", shared by every screen of this folder so that each sees the others' changes.
#include "foundation/properties/MyProperty.h"

IntProperty& LevelValue();
// Drops the property so that the next use reads the store in use again (tests).
void ResetLevelValue();
