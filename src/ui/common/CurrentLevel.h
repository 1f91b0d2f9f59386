#pragma once
// The level number the screens show, raise and start, from 1. One place reads and writes it,
// so moving it behind the level settings is a change here only.
int CurrentLevel();
void SetCurrentLevel(int level);
// The level after the current one; the largest level number stays where it is, since the
// stored level may be any int.
int NextLevel();
// Starts the current level: its scene replaces the loaded one at the end of the frame.
void LoadCurrentLevel();
