/*
 * Watches the player's z each frame and schedules the shared overlay.
 */
#include "ui/tutorial/Guide_Level2.h"

#include "match/characters/PlayerControl.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

void Guide_Level2::Start() {
    if (player.IsEmpty()) player = world().FindObjectOfType<PlayerControl>();
}

void Guide_Level2::Update() {
    if (!flag && !overlayShown() && !player.IsEmpty() && player->transform().position().z >= kLineZ) {
        flag = true;
        Invoke(kDelay, [this] { ShowOverlay(); });
    }
    // The base must still run each frame, since it reads the closing tap.
    LevelGuide::Update();
}
