#pragma once
// A world with a UiSystem on a 1280 x 720 screen and one overlay canvas, and helpers to
// build interface objects and to press the pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace uitest {

// engine::Image (a picture) and engine::ui::Image (the component) share a name: the tests
// see the toolkit's namespace and name the engine's types one by one.
using namespace engine::ui;
using engine::Color;
using engine::Component;
using engine::GameObject;
using engine::Handle;
using engine::PointerEvent;
using engine::PointerPhase;
using engine::Quaternion;
using engine::Subscription;
using engine::UiKey;
using engine::Vector2;
using engine::Vector3;
using engine::World;

struct Placement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition{0, 0};
};

// A rectangle pinned by its top-left corner at (x, y) of its parent, w x h.
inline Placement At(float x, float y, float w, float h) { return {{0, 0}, {0, 0}, {0, 0}, {w, h}, {x, y}}; }

class UiTest : public ::testing::Test {
protected:
    World world;
    UiSystem ui{world};
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;

    void SetUp() override {
        ui.SetScreenSize(1280, 720);
        canvasObject = world.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    GameObject* Element(const std::string& name, GameObject* parent, const Placement& p) {
        GameObject* g = world.CreateObject(name, &(parent ? parent : canvasObject)->transform());
        RectTransform& r = EnsureRect(*g);
        r.anchorMin = p.anchorMin;
        r.anchorMax = p.anchorMax;
        r.pivot = p.pivot;
        r.sizeDelta = p.sizeDelta;
        r.anchoredPosition = p.anchoredPosition;
        return g;
    }
    Image* ImageAt(const std::string& name, GameObject* parent, const Placement& p) {
        return Element(name, parent, p)->AddComponent<Image>();
    }
    Button* ButtonAt(const std::string& name, GameObject* parent, const Placement& p) {
        GameObject* g = Element(name, parent, p);
        g->AddComponent<Image>();
        return g->AddComponent<Button>();
    }
    static RectTransform& RectOf(Component& c) { return *c.gameObject().GetComponent<RectTransform>(); }

    UiSystem::DispatchResult Pointer(PointerPhase phase, float x, float y, int id = 0) {
        return ui.Dispatch(PointerEvent{phase, id, {x, y}});
    }
    UiSystem::DispatchResult Press(float x, float y, int id = 0) { return Pointer(PointerPhase::Press, x, y, id); }
    UiSystem::DispatchResult Release(float x, float y, int id = 0) { return Pointer(PointerPhase::Release, x, y, id); }
    void Click(float x, float y) {
        Press(x, y);
        Release(x, y);
    }
};

inline bool Near(Vector2 a, Vector2 b, float tolerance = 0.01f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

}  // namespace uitest
