#pragma once
// Registers the AI, the vision cone, the attack judges' scene components and the props
// manager for data files, and gives the characters their attack judges (by weapon name).
// Call once at start-up.
void RegisterAiAndCombatComponents();
