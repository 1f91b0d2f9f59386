/*
 * Keeps one persistent root for the run and shares its base camera through static handles. Awake
 * claims the root and finds the camera; other cameras then join or leave its overlay list through
 * the static calls, which do nothing while no base camera is known.
 */
#include "match/camera/EnterScene.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/services/Haptics.h"

namespace {

std::unique_ptr<engine::ReactiveProperty<bool>>& LanguageFlag() {
    static std::unique_ptr<engine::ReactiveProperty<bool>> flag;
    return flag;
}

}  // namespace

// Only the first root of a run sets up; a later copy (scene 0 loaded again) removes itself.
void EnterScene::Awake() {
    if (isinit) {
        world().Destroy(&gameObject());
        return;
    }
    isinit = true;
    root_ = this;
    world().MarkPersistent(&gameObject());
    if (engine::Transform* stack = transform().Find("CameraStack")) {
        _cameraColor = stack->gameObject().GetComponent<engine::Camera>();
        cameraData = _cameraColor;
    }
    engine::Haptics();
}

void EnterScene::OnDestroy() {
    // A duplicate that Awake removed gets here too; only the root that did the set-up may clear
    // the shared state.
    if (root_ != this) return;
    root_ = nullptr;
    _cameraColor.Reset();
    cameraData.Reset();
    isinit = false;
}

engine::ReactiveProperty<bool>& EnterScene::IsChinese() {
    auto& flag = LanguageFlag();
    // chineseEdition is read just this once, so it has to be set before the first call; a later
    // change counts only after ResetForTests drops the flag.
    if (!flag) flag = std::make_unique<engine::ReactiveProperty<bool>>(chineseEdition);
    return *flag;
}

void EnterScene::TryToAddStack(engine::Camera* camera) {
    if (!camera || cameraData.IsEmpty() || camera == cameraData.Get()) return;
    cameraData->AddOverlay(*camera, 0);
}

void EnterScene::TryToRemoveStack(engine::Camera* camera) {
    if (!camera || cameraData.IsEmpty()) return;
    cameraData->RemoveOverlay(*camera);
}

void EnterScene::ResetForTests() {
    root_ = nullptr;
    _cameraColor.Reset();
    cameraData.Reset();
    isinit = false;
    LanguageFlag().reset();
}
