/*
 * Builds the global settings lazily and attaches their side effects. The property's own
 * constructor subscribes the store writer first, so by the time the sound manager or the haptics
 * react, the new value is already saved.
 */
#include "foundation/settings/GameSetting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/settings/KeyCatalogue.h"
#include "foundation/settings/SoundVolume.h"
#include "platform/services/Haptics.h"

std::unique_ptr<FloatProperty> GameSetting::sound_;
std::unique_ptr<IntProperty> GameSetting::vibrationOn_;
std::unique_ptr<IntProperty> GameSetting::money_;
std::unique_ptr<IntProperty> GameSetting::coin_;

namespace {
// A NaN volume is a caller's bug; it mutes rather than reaching the mixer.
float ClampVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

// Name and default both come from the key constant, so a property cannot be built with another
// key's default.
template <class Property, class Key>
std::unique_ptr<Property> MakeProperty(const Key& key) {
    return std::make_unique<Property>(std::string(key.name), key.defaultValue);
}
}  // namespace

FloatProperty& GameSetting::Sound() {
    if (!sound_) {
        sound_ = MakeProperty<FloatProperty>(PrefKeys::SoundVolume);
        sound_->Property
            .Subscribe([](const float& volume) {
                // The manager is looked up at each notification, so one provided after first
                // access is used from the next volume change on; with none, the value is still
                // stored.
                if (ISoundVolume* manager = ProvidedSoundManager())
                    manager->ChangeSoundVolume(ClampVolume(volume));
            })
            .Forever();
    }
    return *sound_;
}

IntProperty& GameSetting::VibrationOn() {
    if (!vibrationOn_) vibrationOn_ = MakeProperty<IntProperty>(PrefKeys::VibrationVolume);
    return *vibrationOn_;
}

IntProperty& GameSetting::Money() {
    if (!money_) {
        money_ = MakeProperty<IntProperty>(PrefKeys::Money);
        money_->Property
            .Subscribe([](const int&) {
                // Calling VibrationOn() here may build that property, so Money works whichever is
                // accessed first. Only exactly 1 pulses, not any nonzero value.
                if (VibrationOn().Value() == 1) engine::Haptics().SelectionPulse();
            })
            .Forever();
    }
    return *money_;
}

IntProperty& GameSetting::Coin() {
    if (!coin_) coin_ = MakeProperty<IntProperty>(PrefKeys::Coin);
    return *coin_;
}

// Destroying the properties also ends their observers, so whoever subscribed must subscribe again
// on the rebuilt ones.
void GameSetting::Reset() {
    sound_.reset();
    vibrationOn_.reset();
    money_.reset();
    coin_.reset();
    TurnPropShopPanel = false;
}
