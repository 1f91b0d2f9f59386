#pragma once
// The four global settings and the prop-shop flag. Each property is built on first access
// from the current preference store (keys and defaults from the key catalogue) and then
// lives for the rest of the run:
// - Sound ("SoundVolume", 1): every value, clamped to 0..1, goes to the sound manager's
//   ChangeSoundVolume, the stored one at once on first access. The store keeps the value
//   as set (1.5 stays 1.5); only what the sound manager hears is clamped.
// - VibrationOn ("VibrationVolume", 1): 1 = haptics on.
// - Money ("Money", 0): coins. While VibrationOn is 1, each value (the first one on first
//   access, then every change up or down) plays one light selection pulse.
// - Coin ("Coin", 0): gems.
#include <memory>

#include "foundation/properties/MyProperty.h"

class GameSetting {
public:
    GameSetting() = delete;

    static FloatProperty& Sound();
    static IntProperty& VibrationOn();
    static IntProperty& Money();
    static IntProperty& Coin();

    // Set during a match when the prop tutorial has just been shown; the results screens
    // consume it to open the prop shop tab. Not persisted.
    static inline bool TurnPropShopPanel = false;

    // Drops the four properties (and clears TurnPropShopPanel) so that the next access builds
    // them again from the store in use. For when the stores are replaced (a profile has been
    // opened) and for tests; nothing may still hold a reference to the old properties.
    static void Reset();

private:
    static std::unique_ptr<FloatProperty> sound_;
    static std::unique_ptr<IntProperty> vibrationOn_;
    static std::unique_ptr<IntProperty> money_;
    static std::unique_ptr<IntProperty> coin_;
};
