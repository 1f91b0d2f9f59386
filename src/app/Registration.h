#pragma once
// Registers every component type of the engine and the game for data files.
void RegisterAllComponents();
