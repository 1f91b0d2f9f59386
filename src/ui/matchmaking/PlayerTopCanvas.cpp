#include "ui/matchmaking/PlayerTopCanvas.h"

#include <string>

#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenInfo.h"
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
    LateUpdate();
}

void PlayerTopCanvas::LateUpdate() {
    if (!target || ZombieShowTimer::HasZombie) {
        world().Destroy(&gameObject());
        return;
    }
    engine::Camera* camera = engine::Camera::main(world());
    if (!label_ || !camera) return;
    const engine::Vector3 head = target->transform().position() + engine::Vector3{0, kAboveHead, 0};
    const engine::Vector3 onScreen = camera->WorldToScreenPoint(head);
    screen::SetShown(label_.Get(), onScreen.z > 0);
    label_->anchoredPosition = engine::ScreenInfo::FlipY({onScreen.x, onScreen.y});
}
