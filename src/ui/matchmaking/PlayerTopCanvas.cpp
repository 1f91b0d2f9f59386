#include "ui/matchmaking/PlayerTopCanvas.h"

#include <algorithm>
#include <string>

#include "match/camera/CameraFllow.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/common/ScreenParts.h"

void PlayerTopCanvas::Find() {
    if (label_) return;
    label_ = screen::Part<engine::ui::RectTransform>(*this, "label");
    name_ = screen::Part<engine::ui::Text>(*this, "label/name");
    flag_ = screen::Part<engine::ui::Image>(*this, "label/flag");
}

void PlayerTopCanvas::Set(engine::GameObject* character, std::string_view name, std::string_view flagSprite) {
    Find();
    target = character;
    if (name_) name_->text = std::string(name);
    if (flag_) {
        flag_->sprite = std::string(flagSprite);
        screen::SetShown(flag_.Get(), !flagSprite.empty());
    }
    // Without a flag the name takes the middle of the plate rather than leaving a gap.
    if (name_ && label_ && flagSprite.empty()) {
        if (auto* nameRect = name_->gameObject().GetComponent<engine::ui::RectTransform>())
            nameRect->anchoredPosition.x = label_->sizeDelta.x * 0.5f;
        name_->alignment = engine::ui::TextAnchor::MiddleCenter;
    }
    LateUpdate();
}

void PlayerTopCanvas::LateUpdate() {
    if (!target || ZombieShowTimer::HasZombie) {
        world().Destroy(&gameObject());
        return;
    }
    // The level's camera: the start scene's main camera does not look at the level.
    engine::Camera* camera = CameraFllow::LevelCamera(world());
    if (!label_ || !camera) return;
    const engine::Vector3 head = target->transform().position() + engine::Vector3{0, kAboveHead, 0};
    const engine::Vector3 onScreen = camera->WorldToScreenPoint(head);
    screen::SetShown(label_.Get(), onScreen.z > 0);
    // In canvas units (the canvas scales with the screen), from the top-left; a character near
    // the picture's edge keeps its whole label in sight.
    const engine::ui::Canvas* canvas = gameObject().GetComponent<engine::ui::Canvas>();
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    const engine::Vector2 pixels = engine::ScreenInfo::FlipY({onScreen.x, onScreen.y});
    const engine::Vector2 at{pixels.x / scale, pixels.y / scale};
    const engine::Vector2 size = label_->sizeDelta;
    const float right = std::max(size.x * 0.5f, static_cast<float>(engine::ScreenInfo::width()) / scale - size.x * 0.5f);
    // The plate stands on its anchor point, `size.y` above it.
    const float bottom = std::max(size.y, static_cast<float>(engine::ScreenInfo::height()) / scale);
    label_->anchoredPosition = {std::clamp(at.x, size.x * 0.5f, right), std::clamp(at.y, size.y, bottom)};
}
