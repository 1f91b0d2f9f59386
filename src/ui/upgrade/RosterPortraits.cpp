/*
 * Paints one picture for each roster character that has none yet and files it in the sprite
 * library under a name built from side and index, so a reader can fetch it by SpriteName alone.
 */
#include "ui/upgrade/RosterPortraits.h"

#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/Portrait.h"
#include "progression/models/ModelParameter.h"
#include "progression/upgrades/Model_Upgrade.h"

namespace RosterPortraits {

std::string SpriteName(bool killerSide, int index) {
    return std::string(killerSide ? "Portrait/Killer" : "Portrait/Survivor") + std::to_string(index);
}

void Ensure(const Model_Upgrade& stage) {
    engine::SpriteLibrary& sprites = engine::SpriteLibrary::Get();
    engine::PortraitView front;
    front.towardsViewer = {0.3f, 0.15f, 1.0f};  // nearly face on, a little from the side
    // DisplayModel returning null ends a side's loop, so indices must run from 0 without gaps.
    for (bool killers : {false, true})
        for (int i = 0; ModelParameter* model = stage.DisplayModel(killers, i); ++i) {
            const std::string name = SpriteName(killers, i);
            if (!sprites.Find(name)) sprites.Add(name, engine::PaintPortrait(model->gameObject(), kSize, front));
        }
}

}  // namespace RosterPortraits
