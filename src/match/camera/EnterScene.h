#pragma once
// The persistent root object of the first scene: frame rate, the base camera whose overlay
// list other cameras join, and the edition's language flag the interface reads.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/reactive/Observable.h"

namespace engine {
class Camera;
}

class EnterScene : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;

    // The base camera (child "CameraStack"); its overlay stack lists the overlay cameras.
    static inline engine::Handle<engine::Camera> _cameraColor;
    static inline engine::Handle<engine::Camera> cameraData;
    static inline bool isinit = false;
    // The edition chosen at start-up, read when the language flag is first made (the game ships
    // the Chinese edition).
    static inline bool chineseEdition = true;

    void Awake() override;
    void OnDestroy() override;

    // The language flag: made on first use; true in the Chinese edition.
    static engine::ReactiveProperty<bool>& IsChinese();
    // Front of the base camera's overlay list, unless it is there already.
    static void TryToAddStack(engine::Camera* camera);
    static void TryToRemoveStack(engine::Camera* camera);
    // Ends the run-wide state (tests and tools between runs).
    static void ResetForTests();

private:
    static inline EnterScene* root_ = nullptr;  // the root that set up this run
};
