#pragma once
// Registers the characters', input, camera and attribute components (and the model group)
// for data files. Call once at start-up.
void RegisterMatchCharacterComponents();
