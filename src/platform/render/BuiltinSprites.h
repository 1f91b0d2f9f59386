#pragma once
// The pictures the game draws for itself at start-up instead of loading art: the prop
// icons, the country flags, the interface's buttons, rings and joystick, and the match
// screen's small icons. All are drawn from shapes, the same on every run.
//
// Names (as added to SpriteLibrary::Get()):
//   "Prop/Epinephrine", "Prop/Shield", "Prop/Trap" (also "Prop/SetTrap"), "Prop/Radar",
//   "Prop/InvisibleCloak"                                                  128 x 128
//   "Flag/0" .. "Flag/23" by country index, and the same under the country code
//   ("Flag/GB", "Flag/US", ... "Flag/CN" for index 12)                      96 x 64
//   "UI/Button" 192 x 80, "UI/ButtonRound" 96, "UI/Panel" 128, "UI/Ring" 128, "UI/Circle" 128
//   "Joystick/Base" (also "Joystick/Ring") 256, "Joystick/Knob" 128
//   "HUD/SurvivorAlive", "HUD/SurvivorCaught", "HUD/SwitchNeeded", "HUD/SwitchDone",
//   "HUD/Exclamation", "HUD/Question", "HUD/EdgeMarker", "Icon/Coin", "Icon/Gem",
//   "Icon/Play", "Icon/Gear", "Icon/Upgrade", "Icon/Chest", "Icon/Shirt", "Icon/Video",
//   "Icon/Hand", "Icon/Check", "Icon/Cross"                                        64
//   "UI/Vignette" 128 (white, opaque towards the edges)
// The interface pieces are white so an image's colour tints them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Image.h"

namespace engine {

// Countries with a flag: indices 0 .. kCountryFlagCount - 1.
inline constexpr int kCountryFlagCount = 24;

// "Flag/<index>"; empty for an index without a flag (24 means "no country").
std::string FlagSpriteName(int countryIndex);

// Draws every built-in sprite now and adds it to SpriteLibrary::Get(), replacing pictures of
// the same names. Costs a few milliseconds; call once at start-up (again is harmless).
void GenerateBuiltinSprites();

// Lets SpriteLibrary::Get() draw each built-in sprite the first time its name is looked up,
// so that a run that shows none of them (headless, the balance sweep) never pays for them.
void PaintBuiltinSpritesOnDemand();

// Every name GenerateBuiltinSprites adds, in the order it adds them.
const std::vector<std::string>& BuiltinSpriteNames();

// One built-in picture by name, freshly drawn; an empty image for a name not built in.
Image DrawBuiltinSprite(std::string_view name);

}  // namespace engine
