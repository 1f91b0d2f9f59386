/*
 * Averages the frame rate over unscaled time and lets a timer on scaled time decide when to drop
 * the light's shadows.
 */
#include "combat/effects/FPSCountCheck.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

void FPSCountCheck::Awake() { _light = gameObject().GetComponent<engine::Light>(); }

void FPSCountCheck::Update() {
    const engine::Time& clock = world().time();
    time += clock.unscaledDeltaTime;
    ++frameCount;
    if (time >= 1) {
        FpsValue = static_cast<float>(frameCount) / time;
        time = 0;
        frameCount = 0;
    }
    // FpsValue keeps its last reading between windows, so one above 25 restarts the timer every
    // frame.
    if (FpsValue > kSlowFps) {
        myTimer.ReStart();
        return;
    }
    // Taken before the update so that the message is logged only on the frame the timer finishes.
    const bool wasFinished = myTimer.IsFinish;
    myTimer.OnUpdate(clock.deltaTime);
    if (!myTimer.IsFinish) return;
    engine::Light* light = _light.Get();
    if (!light || !light->shadows) return;
    light->shadows = false;
    if (!wasFinished) engine::log::Writef("画面太慢, 关闭阴影 (%.1f fps)", static_cast<double>(FpsValue));
}
