#pragma once
// The red pulse over the screen while the killer sees the player's survivor ("BloodEffect").
// The player's character asks for it ("OpenBloodEffectUI") when it becomes seen; it fades
// out and hides itself once the killer loses sight of it. The shell makes it at start-up,
// hidden, under the screens made later (the HUD among them).
#include "foundation/timers/MyTimer.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "ui/panels/BasePanel.h"

namespace engine::ui {
class Image;
}

class BloodEffectPanelUI : public BasePanel {
public:
    // ---- editor values ----
    float timer = 0.5f;     // seconds of one pulse
    float peakAlpha = 0.5f;  // the overlay's opacity at the top of a pulse

    // The opacity over one pulse, `fraction` 0 to 1 in: up and down once.
    float AlphaCurve(float fraction) const;
    float alpha() const { return _color.a; }

    void Awake() override;
    // Leaves the event bus (also when its world ends without destroying it first).
    ~BloodEffectPanelUI() override;
    void Update() override;
    void OnOpen() { OnEnter(); }
    // Shown and hidden with a log line each ("danger overlay: up", "danger overlay: gone").
    void OnEnter() override;
    void OnExit() override;

private:
    void Apply();

    engine::Handle<engine::ui::Image> image_Image;
    engine::Color _color{1, 1, 1, 0};
    MyTimer myTimer;
    bool listening_ = false;
};
