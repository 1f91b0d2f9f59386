#include "ui/tutorial/Guide_Level2.h"

#include "match/characters/HumanBase.h"
#include "match/characters/PlayerControl.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

void Guide_Level2::Start() {
    if (player.IsEmpty()) player = world().FindObjectOfType<PlayerControl>();
}

// The window jump is a survivor's move: a killer player (who cannot vault) is never shown it.
void Guide_Level2::Update() {
    if (!flag && !overlayShown() && !player.IsEmpty() && !player->IsZombie() &&
        player->transform().position().z >= kLineZ) {
        flag = true;
        Invoke(kDelay, [this] {
            if (!player.IsEmpty() && !player->IsZombie()) ShowOverlay();
        });
    }
    LevelGuide::Update();
}
