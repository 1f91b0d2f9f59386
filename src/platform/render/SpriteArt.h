#pragma once
// The drawings behind the built-in sprites, each into a fresh image of the given size.
// Private to the sprite generator (BuiltinSprites.cpp); every drawing is deterministic.
#include "platform/render/Image.h"

namespace engine::art {

// The 24 country flags of the matchmaking screen, by country index (0 to 23).
constexpr int kFlagCount = 24;
// The country code a flag is named by ("GB", "US" ... "CN" for index 12); nullptr outside.
const char* FlagCode(int index);
Image Flag(int index, int width, int height);

// The five prop icons.
Image EpinephrineIcon(int size);
Image ShieldIcon(int size);
Image TrapIcon(int size);
Image RadarIcon(int size);
Image InvisibleCloakIcon(int size);

// Interface pieces: white, so an image's colour tints them.
Image Button(int width, int height);
Image RoundButton(int size);
Image Panel(int size);
Image Ring(int size, float thickness);
Image Circle(int size);
Image JoystickBase(int size);
Image JoystickKnob(int size);

// Match screen icons.
Image SurvivorAlive(int size);
Image SurvivorCaught(int size);
Image SwitchNeeded(int size);
Image SwitchDone(int size);
Image Exclamation(int size);
Image Question(int size);
Image EdgeMarker(int size);  // the off-screen marker's ring, pointer straight up
Image Coin(int size);
Image Gem(int size);

// Menu and results icons, and the screen-edge vignette (white, opaque at the edges).
Image PlayIcon(int size);
Image GearIcon(int size);
Image UpgradeIcon(int size);
Image ChestIcon(int size);
Image ShirtIcon(int size);
Image VideoIcon(int size);
Image HandIcon(int size);
Image CheckIcon(int size);
Image CrossIcon(int size);
Image Vignette(int size);

// The desktop launcher's icon (not a sprite of the game's own).
Image AppIcon(int size);

}  // namespace engine::art
