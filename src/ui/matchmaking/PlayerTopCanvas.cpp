#include "ui/matchmaking/PlayerTopCanvas.h"

#include <algorithm>
#include <array>
#include <optional>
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
#include "ui/common/FitText.h"
#include "ui/common/ScreenParts.h"

namespace {
// The plates in the order they were placed; a plate keeps clear of those before it.
constexpr std::size_t kMaxPlates = 8;
std::array<engine::Handle<PlayerTopCanvas>, kMaxPlates>& Plates() {
    static std::array<engine::Handle<PlayerTopCanvas>, kMaxPlates> plates;
    return plates;
}
constexpr float kGap = 4;
// The HUD's layout (tools/screens/make_screen_templates.py), canvas units: its two bars along
// the top, and the reveal countdown with its caption at the centre.
constexpr float kBarsBottom = 100;
constexpr float kRevealHalfWidth = 250, kRevealTop = 155, kRevealBottom = 395;
// The smallest size a long name is drawn at on the plate: ten Chinese characters fit.
constexpr int kSmallestName = 11;
}  // namespace

PlayerTopCanvas::Area PlayerTopCanvas::plate() const {
    if (!label_) return {};
    const engine::Vector2 at = label_->anchoredPosition, size = label_->sizeDelta;
    return {at.x - size.x * 0.5f, at.y - size.y, at.x + size.x * 0.5f, at.y};
}

void PlayerTopCanvas::OnDestroy() {
    for (auto& slot : Plates())
        if (slot.Get() == this) slot = {};
}

void PlayerTopCanvas::KeepClear(engine::Vector2& at, engine::Vector2 canvas) const {
    const engine::Vector2 size = label_->sizeDelta;
    const Area fixed[] = {{0, 0, canvas.x, kBarsBottom},
                          {canvas.x * 0.5f - kRevealHalfWidth, kRevealTop, canvas.x * 0.5f + kRevealHalfWidth, kRevealBottom}};
    const auto inTheWay = [&]() -> std::optional<Area> {
        const Area mine{at.x - size.x * 0.5f, at.y - size.y, at.x + size.x * 0.5f, at.y};
        for (const Area& area : fixed)
            if (mine.Overlaps(area)) return area;
        for (const auto& slot : Plates()) {
            const PlayerTopCanvas* other = slot.Get();
            if (other == this) break;
            if (other && other->label_ && other->label_->gameObject().activeSelf() && mine.Overlaps(other->plate()))
                return other->plate();
        }
        return std::nullopt;
    };
    // Down under whatever is in the way; once that runs off the picture's bottom (the labels
    // of characters beside the picture pile up at its edge), up over it instead.
    bool upwards = false;
    for (std::size_t pass = 0; pass < kMaxPlates + 2; ++pass) {
        const std::optional<Area> hit = inTheWay();
        if (!hit) return;
        if (!upwards) at.y = hit->bottom + kGap + size.y;
        if (upwards || at.y > canvas.y) {
            upwards = true;
            at.y = hit->top - kGap;
        }
        if (at.y - size.y < 0) return;  // no room left: it overlaps
    }
}

void PlayerTopCanvas::Find() {
    if (label_) return;
    label_ = screen::Part<engine::ui::RectTransform>(*this, "label");
    name_ = screen::Part<engine::ui::Text>(*this, "label/name");
    flag_ = screen::Part<engine::ui::Image>(*this, "label/flag");
    if (name_) nameSize_ = name_->fontSize;
}

void PlayerTopCanvas::Set(engine::GameObject* character, std::string_view name, std::string_view flagSprite) {
    Find();
    auto& plates = Plates();
    if (std::find_if(plates.begin(), plates.end(), [this](const auto& h) { return h.Get() == this; }) == plates.end())
        for (auto& slot : plates)
            if (!slot) {
                slot = engine::Handle<PlayerTopCanvas>(this);
                break;
            }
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
    if (name_)
        if (auto* nameRect = name_->gameObject().GetComponent<engine::ui::RectTransform>())
            FitTextToWidth(*name_, nameRect->sizeDelta.x, nameSize_, kSmallestName);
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
    engine::Vector2 placed{std::clamp(at.x, size.x * 0.5f, right), std::clamp(at.y, size.y, bottom)};
    KeepClear(placed, {static_cast<float>(engine::ScreenInfo::width()) / scale, bottom});
    label_->anchoredPosition = placed;
}
