#pragma once
// Haptic feedback: the light pulse of a coin change, a warning pulse, a plain vibration.
// Desktops have no vibration motor, so the default backend only logs what it would play.
// Main thread only.
#include <memory>

namespace engine {

class IHaptics {
public:
    virtual ~IHaptics() = default;
    // A light tick, as when a selection changes (every change of the coin balance).
    virtual void SelectionPulse() = 0;
    // A stronger double pulse that warns the player.
    virtual void WarningPulse() = 0;
    // The device's plain vibration.
    virtual void Vibrate() = 0;
};

// Writes one line per pulse to the log.
class LoggingHaptics final : public IHaptics {
public:
    void SelectionPulse() override;
    void WarningPulse() override;
    void Vibrate() override;
};

// The haptics in use: a LoggingHaptics until another is installed.
IHaptics& Haptics();
// Installs the haptics used from now on; nullptr restores a LoggingHaptics.
void SetHaptics(std::unique_ptr<IHaptics> haptics);

}  // namespace engine
