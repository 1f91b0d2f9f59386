#include "ui/economy/ScreenKit.h"

#include "match/camera/EnterScene.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentTypes.h"
#include "platform/schedule/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/SDKInit.h"

namespace economy_ui {

engine::GameObject* Child(const engine::Component& owner, engine::GameObject* from, std::string_view path) {
    if (!from) return nullptr;
    engine::Transform* t = from->transform().Find(path);
    if (!t) {
        engine::log::Writef("%s \"%s\": no part \"%.*s\"", engine::ComponentTypeName(typeid(owner)).c_str(),
                            owner.gameObject().name.c_str(), static_cast<int>(path.size()), path.data());
        return nullptr;
    }
    return &t->gameObject();
}

engine::GameObject* Child(const engine::Component& owner, std::string_view path) {
    return Child(owner, &owner.gameObject(), path);
}

void OnClick(engine::Component& owner, engine::ui::Button* button, std::function<void()> onClick) {
    if (!button) return;
    owner.Own(button->onClick.Subscribe([f = std::move(onClick)] { f(); }));
}

void SetText(engine::ui::Text* text, std::string_view value) {
    if (text && text->text != value) text->text = std::string(value);
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}


void Punch(engine::GameObject* object) {
    if (!object) return;
    engine::Transform& t = object->transform();
    engine::KillTweensOf(object->Id());
    t.SetLocalScale({1, 1, 1});
    engine::DoPunchScale(t, {0.2f, 0.2f, 1}, 0.4f, 12, 0.5f);
}

void ShowRewardedVideo(std::string_view placement, std::function<void()> granted) {
    SDKInit::Instance()->ShowRewardedVideo(placement, [g = std::move(granted)](bool ok) {
        if (ok && g) g();
    });
}

}  // namespace economy_ui
