#pragma once
// The player's own deeds in one match; the results screen turns them into the reward
// (killer: 30 + 10 x killHuman; survivor: 30 + 10 x (clickTrigger + helpHuman)).
struct GameDataCount {
    int killHuman = 0;     // survivors caught by the player as killer
    int helpHuman = 0;     // team mates rescued by the player
    int clickTrigger = 0;  // switches pressed by the player
};
