// The window under a virtual X display with the software renderer: small scenes are drawn
// and their screenshots checked at the places where the camera shows each thing; and the
// window's events become the input state.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "ScreenshotChecks.h"
#include "TestWindow.h"
#include "XvfbSession.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PrimitiveModel.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenInfo.h"
#include "platform/ui/UiDrawList.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/Screenshot.h"
#include "platform/window/StillCasters.h"
#include "platform/window/Window.h"
#if NC_TEST_WITH_UI
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#endif

namespace {

using namespace engine;
using namespace testsupport;

constexpr Color kBackground{0.05f, 0.06f, 0.16f, 1};
constexpr Color kGround{0.25f, 0.60f, 0.25f, 1};
constexpr Color kWall{0.30f, 0.40f, 0.90f, 1};
constexpr Color kPanel{0.95f, 0.80f, 0.10f, 1};

class WindowPixels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        screen.Open();
        window = screen.window.get();
        renderer = screen.renderer.get();
    }
    static void TearDownTestSuite() { screen.Close(); }
    void SetUp() override {
        // Without Xvfb there is nothing to draw on; with it, no window is a failure.
        if (screen.xvfbMissing) GTEST_SKIP() << "Xvfb is not installed";
        if (!renderer) FAIL() << screen.failure;
        RenderSettings::Reset();
        renderer->SetInterfaceSource(nullptr);
    }
    void TearDown() override {
        if (renderer) renderer->SetInterfaceSource(nullptr);
    }

    // One frame of `world` drawn and read back (before it is shown, as screenshots are),
    // and saved to `screenshotPath` when one is given.
    Image Draw(World& world, const std::string& screenshotPath = {}) {
        world.AddSystem(renderer);
        window->PollEvents();
        world.Step(1 / 60.0f);
        Image frame = CaptureBackBuffer();
        if (!screenshotPath.empty()) {
            EXPECT_TRUE(SaveScreenshot(screenshotPath)) << screenshotPath;
        }
        window->Present();
        world.RemoveSystem(renderer);
        return frame;
    }

    static Camera* AddCamera(World& world, Vector3 position, Vector3 euler, Color background = kBackground) {
        GameObject* g = world.CreateObject("Camera");
        g->tag = "MainCamera";
        g->transform().SetPosition(position);
        g->transform().SetEulerAngles(euler);
        auto* cam = g->AddComponent<Camera>();
        cam->backgroundColor = background;
        return cam;
    }
    static MeshRenderer* AddShape(World& world, const char* name, PrimitiveType shape, Vector3 position, Vector3 scale,
                                  Color color) {
        GameObject* g = world.CreateObject(name);
        g->transform().SetPosition(position);
        g->transform().SetLocalScale(scale);
        auto* r = g->AddComponent<MeshRenderer>();
        r->SetMesh(PrimitiveMesh(shape));
        r->SetColor(color);
        return r;
    }
    // Where a world point lands in a screenshot (top-left pixels).
    static Vector2 OnScreenshot(const Camera& cam, Vector3 world) {
        Vector3 s = cam.WorldToScreenPoint(world);
        return ScreenInfo::FlipY({s.x, s.y});
    }

    static inline TestWindow screen;
    static inline Window* window = nullptr;
    static inline GlRenderer* renderer = nullptr;
};

TEST_F(WindowPixels, SceneShowsGroundWallCharacterAndInterface) {
    World world;
    Camera* cam = AddCamera(world, {0, 5, -9}, {25, 0, 0});
    GameObject* sun = world.CreateObject("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    AddShape(world, "Ground", PrimitiveType::Plane, {0, 0, 0}, {2, 1, 2}, kGround);
    AddShape(world, "Wall", PrimitiveType::Box, {3, 1, 2}, {4, 2, 0.5f}, kWall);
    GameObject* character = world.CreateObject("Character");
    character->transform().SetPosition({-2, 0, 0});
    character->transform().SetEulerAngles({0, 180, 0});  // facing the camera
    PrimitiveModel::BuildCharacter(world, &character->transform(), 0);
    const ModelColors colours = PrimitiveModel::Colors(0);

    const Vector2 textAt(40, 40);
#if NC_TEST_WITH_UI
    ui::UiSystem ui(world);
    GameObject* canvasObject = world.CreateObject("Canvas");
    canvasObject->AddComponent<ui::Canvas>();
    auto place = [&](const char* name, Vector2 position, Vector2 size) {
        GameObject* g = world.CreateObject(name, &canvasObject->transform());
        ui::RectTransform& r = ui::EnsureRect(*g);
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.anchoredPosition = position;
        r.sizeDelta = size;
        return g;
    };
    auto* label = place("Title", textAt, {600, 60})->AddComponent<ui::Text>();
    label->text = "Night Chase 夜间追逐";
    label->fontSize = 40;
    label->color = Color::White();
    place("Panel", {1080, 560}, {160, 120})->AddComponent<ui::Image>()->color = kPanel;
    renderer->SetInterfaceSource([&ui] { return &ui.BuildDrawList(); });
#else
    // Without the toolkit: the panel as one solid quad, and a striped "text" line of quads.
    UiDrawList list;
    auto quad = [&](float x, float y, float w, float h, Color c) {
        UiQuad q;
        q.corners[0] = {x, y}, q.corners[1] = {x + w, y}, q.corners[2] = {x + w, y + h}, q.corners[3] = {x, y + h};
        q.color = c;
        list.quads.push_back(q);
    };
    quad(1080, 560, 160, 120, kPanel);
    for (int i = 0; i < 12; ++i) quad(textAt.x + static_cast<float>(i) * 30, textAt.y + 8, 18, 30, Color::White());
    renderer->SetInterfaceSource([&list] { return &list; });
#endif
    // Checked as saved and read back, the way the game's own screenshot will be.
    const std::string path = (std::filesystem::temp_directory_path() / "nc_window_pixels.png").string();
    const Image drawn = Draw(world, path);
    std::string error;
    const Image shot = LoadScreenshot(path, error);
    ASSERT_FALSE(shot.empty()) << error;
    if (!std::getenv("NC_KEEP_SCREENSHOTS")) std::remove(path.c_str());  // kept for a look when asked
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    EXPECT_EQ(shot.rgba, drawn.rgba);

    struct Place {
        const char* what;
        Vector3 world;
        Color colour;
    } places[] = {
        {"head", {-2, 1.2f, -0.2f}, colours.head},
        {"body", {-2, 0.5f, -0.25f}, colours.body},
        {"wall", {3, 1.2f, 1.75f}, kWall},
        {"ground", {0, 0, -4}, kGround},
    };
    for (const Place& p : places) {
        Vector2 at = OnScreenshot(*cam, p.world);
        PixelRect r = Around(shot, at, 2);
        EXPECT_GT(ShareLookingLike(shot, r, p.colour, 14), 0.8f)
            << p.what << " at " << at.x << "," << at.y << " is " << Describe(PixelAt(shot, static_cast<int>(at.x), static_cast<int>(at.y)));
    }
    EXPECT_TRUE(SameColour(PixelAt(shot, 640, 3), kBackground)) << Describe(PixelAt(shot, 640, 3));
    EXPECT_GT(ShareOfColour(shot, {1100, 580, 120, 80}, kPanel), 0.99f) << Describe(PixelAt(shot, 1160, 620));
    // The line of text: bright strokes over the dark sky, not a filled box.
    const float white = ShareOfColour(shot, {static_cast<int>(textAt.x), static_cast<int>(textAt.y), 420, 60},
                                      Color::White(), 40);
    EXPECT_GT(white, 0.05f);
    EXPECT_LT(white, 0.8f);
    EXPECT_GT(DistinctColours(shot), 50);
    EXPECT_GT(renderer->stats().triangles, 500);
}

TEST_F(WindowPixels, BlankWorldClearsToBlack) {
    World world;
    Image shot = Draw(world);
    EXPECT_EQ(DistinctColours(shot), 1);
    EXPECT_TRUE(SameColour(PixelAt(shot, 600, 300), Color::Black()));
}

// Unlit colours make blending exact: red at alpha 0.5 over a blue sky is half of each, by
// plain alpha blending and by premultiplied alpha alike.
TEST_F(WindowPixels, TransparentSurfacesBlendWithWhatIsBehind) {
    struct Case {
        const char* mode;
        bool premultiplied;
    } cases[] = {{"alpha", false}, {"premultiplied", true}};
    for (const Case& c : cases) {
        World world;
        AddCamera(world, {0, 0, -5}, {0, 0, 0}, {0, 0, 1, 1});
        MeshRenderer* r = AddShape(world, "Glass", PrimitiveType::Box, {0, 0, 0}, {2, 2, 0.1f}, {1, 0, 0, 0.5f});
        r->material().shader = ShaderKind::Unlit;
        if (c.premultiplied)
            r->material().SetSurface(SurfaceMode::Transparent);
        else
            r->material().SetRenderQueue(RenderQueue::Transparent);
        Image shot = Draw(world);
        EXPECT_TRUE(SameColour(PixelAt(shot, 640, 360), {0.5f, 0, 0.5f}, 3))
            << c.mode << ": " << Describe(PixelAt(shot, 640, 360));
    }
}

TEST_F(WindowPixels, OpaqueSurfaceWithAlphaZeroIsHidden) {
    World world;
    AddCamera(world, {0, 0, -5}, {0, 0, 0});
    MeshRenderer* r = AddShape(world, "Body", PrimitiveType::Box, {0, 0, 0}, {2, 2, 2}, {1, 0, 0, 1});
    r->material().shader = ShaderKind::Unlit;
    EXPECT_TRUE(SameColour(PixelAt(Draw(world), 640, 360), {1, 0, 0}));
    r->material().SetColor({1, 0, 0, 0});
    EXPECT_TRUE(SameColour(PixelAt(Draw(world), 640, 360), kBackground));
}

// An overlay camera clears depth only: what it draws shows over the base camera's wall,
// and the base camera's picture stays around it.
TEST_F(WindowPixels, OverlayCameraDrawsOverTheBaseCamera) {
    World world;
    Camera* base = AddCamera(world, {0, 0, -5}, {0, 0, 0});
    base->cullingMask = ~MaskOfLayer(5);
    Camera* overlay = AddCamera(world, {0, 0, -5}, {0, 0, 0});
    overlay->gameObject().tag = "Untagged";
    overlay->overlay = true;
    overlay->cullingMask = MaskOfLayer(5);
    base->AddOverlay(*overlay);
    MeshRenderer* wall = AddShape(world, "Wall", PrimitiveType::Box, {0, 0, 0}, {6, 6, 0.2f}, {0, 0, 1});
    wall->material().shader = ShaderKind::Unlit;
    MeshRenderer* marker = AddShape(world, "Marker", PrimitiveType::Sphere, {0, 0, 3}, {1, 1, 1}, {1, 1, 0});
    marker->material().shader = ShaderKind::Unlit;
    marker->gameObject().layer = 5;
    Image shot = Draw(world);
    EXPECT_TRUE(SameColour(PixelAt(shot, 640, 360), {1, 1, 0})) << Describe(PixelAt(shot, 640, 360));
    EXPECT_TRUE(SameColour(PixelAt(shot, 640, 150), {0, 0, 1})) << Describe(PixelAt(shot, 640, 150));
    EXPECT_EQ(renderer->stats().cameras, 2);

    // Out of the stack and inactive, the overlay draws nothing.
    base->RemoveOverlay(*overlay);
    overlay->gameObject().SetActive(false);
    shot = Draw(world);
    EXPECT_TRUE(SameColour(PixelAt(shot, 640, 360), {0, 0, 1}));
}

TEST_F(WindowPixels, CamerasDrawInOrderOfDepth) {
    World world;
    Camera* late = AddCamera(world, {0, 0, -5}, {0, 0, 0}, {1, 0, 0, 1});
    late->depth = 1;
    Camera* early = AddCamera(world, {0, 0, -5}, {0, 0, 0}, {0, 1, 0, 1});
    early->depth = -1;
    EXPECT_TRUE(SameColour(PixelAt(Draw(world), 10, 10), {1, 0, 0}));
    // The camera below clears the picture the top one clears again: it is not drawn at all.
    EXPECT_EQ(renderer->stats().cameras, 1);
    late->depth = -2;
    EXPECT_TRUE(SameColour(PixelAt(Draw(world), 10, 10), {0, 1, 0}));
}

TEST_F(WindowPixels, ParticlesShowAsDiscsInTheirColour) {
    World world;
    AddCamera(world, {0, 0, -5}, {0, 0, 0}, Color::Black());
    GameObject* g = world.CreateObject("Sparks");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->startSpeed = 0;
    ps->startSize = 1.5f;
    ps->emissionRate = 0;
    ps->burstCount = 1;
    ps->fadeOut = false;
    ps->startLifetime = 10;
    ps->startColor = {0, 1, 0, 1};
    ps->Restart();
    Image shot = Draw(world);
    EXPECT_TRUE(SameColour(PixelAt(shot, 640, 360), {0, 1, 0}, 6)) << Describe(PixelAt(shot, 640, 360));
    EXPECT_TRUE(SameColour(PixelAt(shot, 100, 100), Color::Black()));
    EXPECT_EQ(renderer->stats().particles, 1);
}

// A picture of four colours, red green over blue white, is upright on a floor seen from
// above (screen up along +z) and on an interface quad.
TEST_F(WindowPixels, TexturesShowUprightInTheSceneAndTheInterface) {
    Image picture(2, 2);
    const std::uint8_t texels[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c) picture.At(i % 2, i / 2)[c] = texels[i][c];
    World world;
    AddCamera(world, {0, 10, 0}, {90, 0, 0});
    MeshRenderer* floor = AddShape(world, "Floor", PrimitiveType::Plane, {0, 0, 0}, {0.4f, 1, 0.4f}, Color::White());
    floor->material().shader = ShaderKind::Unlit;
    floor->material().SetTexture("_BaseMap", &picture);
    UiDrawList list;
    UiQuad q;
    q.corners[0] = {1000, 100}, q.corners[1] = {1200, 100}, q.corners[2] = {1200, 300}, q.corners[3] = {1000, 300};
    q.uv[0] = {0, 0}, q.uv[1] = {1, 0}, q.uv[2] = {1, 1}, q.uv[3] = {0, 1};
    q.image = &picture;
    list.quads.push_back(q);
    renderer->SetInterfaceSource([&list] { return &list; });
    Image shot = Draw(world);
    Camera* cam = Camera::main(world);
    struct Quadrant {
        Vector3 world;
        Vector2 interface;
        Color colour;
    } quadrants[] = {
        {{-1, 0, 1}, {1050, 150}, {1, 0, 0}},
        {{1, 0, 1}, {1150, 150}, {0, 1, 0}},
        {{-1, 0, -1}, {1050, 250}, {0, 0, 1}},
        {{1, 0, -1}, {1150, 250}, {1, 1, 1}},
    };
    for (const Quadrant& quadrant : quadrants) {
        Vector2 at = OnScreenshot(*cam, quadrant.world);
        Rgb scene = PixelAt(shot, static_cast<int>(at.x), static_cast<int>(at.y));
        Rgb ui = PixelAt(shot, static_cast<int>(quadrant.interface.x), static_cast<int>(quadrant.interface.y));
        EXPECT_TRUE(SameColour(scene, quadrant.colour, 8)) << "scene " << Describe(scene);
        EXPECT_TRUE(SameColour(ui, quadrant.colour, 8)) << "interface " << Describe(ui);
    }
}

// A point light lights what is in its range and nothing beyond it.
TEST_F(WindowPixels, PointLightReachesOnlyItsRange) {
    World world;
    RenderSettings::current().ambientIntensity = 0;
    RenderSettings::current().reflectionIntensity = 0;
    AddCamera(world, {0, 10, 0}, {90, 0, 0});
    AddShape(world, "Ground", PrimitiveType::Plane, {0, 0, 0}, {3, 1, 3}, Color::White());
    GameObject* lamp = world.CreateObject("Lamp");
    lamp->transform().SetPosition({0, 1, 0});
    auto* light = lamp->AddComponent<Light>();
    light->type = LightType::Point;
    light->range = 3;
    light->intensity = 2;
    Image shot = Draw(world);
    Camera* cam = Camera::main(world);
    Rgb under = PixelAt(shot, 640, 360);
    Vector2 far = OnScreenshot(*cam, {5, 0, 0});
    Rgb outside = PixelAt(shot, static_cast<int>(far.x), static_cast<int>(far.y));
    EXPECT_GT(under.r, 150) << Describe(under);
    EXPECT_TRUE(SameColour(outside, Color::Black(), 2)) << Describe(outside);
}

// The sun's shadow map: a character darkens the floor where it stands between the floor and
// the sun; with the light's shadows switched off (the frame-rate guard does that) it does not.
TEST_F(WindowPixels, ACharacterCastsAShadowOnTheFloorOnlyWhileShadowsAreOn) {
    World world;
    Camera* cam = AddCamera(world, {0, 9, -6}, {55, 0, 0});
    GameObject* sunObject = world.CreateObject("Sun");
    sunObject->transform().SetEulerAngles({50, -30, 0});
    auto* sun = sunObject->AddComponent<Light>();
    AddShape(world, "Ground", PrimitiveType::Plane, {0, 0, 0}, {2, 1, 2}, Color::White());
    GameObject* character = world.CreateObject("Character");
    PrimitiveModel::BuildCharacter(world, &character->transform(), 0);
    // Where the sun's ray through the character's chest meets the floor.
    const Vector3 towardsSun = -sunObject->transform().forward();
    const Vector3 chest{0, 0.8f, 0};
    const Vector3 shadowSpot = chest - towardsSun * (chest.y / towardsSun.y);
    const Vector3 openFloor{-3, 0, 3};
    auto brightness = [&](const Image& shot, Vector3 at) {
        const Vector2 p = OnScreenshot(*cam, at);
        const Rgb c = PixelAt(shot, static_cast<int>(p.x), static_cast<int>(p.y));
        return c.r + c.g + c.b;
    };

    Image on = Draw(world, ::testing::TempDir() + "shadows_on.png");
    sun->shadows = false;
    Image off = Draw(world, ::testing::TempDir() + "shadows_off.png");
    EXPECT_LT(brightness(on, shadowSpot), 0.75f * static_cast<float>(brightness(off, shadowSpot)))
        << "no shadow where the character blocks the sun";
    EXPECT_NEAR(brightness(on, openFloor), brightness(off, openFloor), 6) << "the open floor is lit the same";
    EXPECT_GT(renderer->stats().drawCalls, 0);
    EXPECT_EQ(renderer->stats().shadowDrawCalls, 0) << "no shadow pass with shadows off";
}

// Walls are drawn into the shadow map once they stand still, characters every frame: a
// character walking through a wall's shadow and on leaves no shadow behind, and the wall's
// shadow it crossed is whole again.
TEST_F(WindowPixels, AMovingCharactersShadowFollowsItOverTheStillWallsShadow) {
    World world;
    Camera* cam = AddCamera(world, {0, 12, -8}, {55, 0, 0});
    GameObject* sunObject = world.CreateObject("Sun");
    sunObject->transform().SetEulerAngles({50, -30, 0});
    sunObject->AddComponent<Light>();
    AddShape(world, "Ground", PrimitiveType::Plane, {0, 0, 0}, {3, 1, 3}, Color::White());
    AddShape(world, "Wall", PrimitiveType::Box, {4, 1, 4}, {0.5f, 2, 4}, Color::White());
    GameObject* character = world.CreateObject("Character");
    PrimitiveModel::BuildCharacter(world, &character->transform(), 0);
    const Vector3 towardsSun = -sunObject->transform().forward();
    auto shadowOf = [&](Vector3 at, float height) { return at - towardsSun * (height / towardsSun.y); };
    auto brightness = [&](const Image& shot, Vector3 at) {
        const Vector2 p = OnScreenshot(*cam, at);
        const Rgb c = PixelAt(shot, static_cast<int>(p.x), static_cast<int>(p.y));
        return c.r + c.g + c.b;
    };
    const Vector3 wallShadow = shadowOf({4, 1.5f, 4}, 1.5f);
    const Vector3 openFloor{-4, 0, -4};
    constexpr float kShoulder = 1.1f;  // a height the character's shadow surely has
    // Long enough for everything to settle into the still layer.
    for (int i = 0; i < 2 * StillCasters::kStillFrames; ++i) Draw(world);
    const Image before = Draw(world, ::testing::TempDir() + "still_before.png");
    const int lit = brightness(before, openFloor);
    const Vector3 firstSpot = shadowOf({0, kShoulder, 0}, kShoulder);
    ASSERT_LT(brightness(before, firstSpot), 0.75f * static_cast<float>(lit)) << "the character's shadow";
    ASSERT_LT(brightness(before, wallShadow), 0.75f * static_cast<float>(lit)) << "the wall's shadow";

    // The character walks into the wall's shadow and out of it, frame by frame.
    const Vector3 path[3] = {{0, 0, 0}, {3.2f, 0, 5}, {-2, 0, 6}};
    for (int leg = 0; leg < 2; ++leg) {
        for (int i = 1; i <= 20; ++i) {
            character->transform().SetPosition(Vector3::Lerp(path[leg], path[leg + 1], static_cast<float>(i) / 20.0f));
            Draw(world);
        }
    }
    const Image after = Draw(world, ::testing::TempDir() + "still_after.png");
    EXPECT_NEAR(brightness(after, firstSpot), lit, 6) << "no shadow left where the character stood";
    EXPECT_LT(brightness(after, shadowOf(path[2] + Vector3(0, kShoulder, 0), kShoulder)), 0.75f * static_cast<float>(lit))
        << "the shadow went with the character";
    EXPECT_NEAR(brightness(after, wallShadow), brightness(before, wallShadow), 6) << "the wall's shadow stays";
    EXPECT_EQ(renderer->stats().stillShadowLayers, 0) << "a character moving does not redraw the still layer";
}

// After a resize the picture and the projection follow the new size.
TEST_F(WindowPixels, ResizedWindowDrawsAtItsNewSize) {
    window->SetSize(800, 600);
    for (int i = 0; i < 50 && (ScreenInfo::width() != 800 || ScreenInfo::height() != 600); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        window->PollEvents();
    }
    ASSERT_EQ(ScreenInfo::width(), 800);
    ASSERT_EQ(ScreenInfo::height(), 600);
    World world;
    Camera* cam = AddCamera(world, {0, 0, -5}, {0, 0, 0});
    MeshRenderer* r = AddShape(world, "Dot", PrimitiveType::Sphere, {1.5f, 1, 0}, {0.4f, 0.4f, 0.4f}, {1, 0, 1});
    r->material().shader = ShaderKind::Unlit;
    Image shot = Draw(world);
    EXPECT_EQ(shot.width, 800);
    Vector2 at = OnScreenshot(*cam, {1.5f, 1, 0});
    EXPECT_TRUE(SameColour(PixelAt(shot, static_cast<int>(at.x), static_cast<int>(at.y)), {1, 0, 1}));
    window->SetSize(1280, 720);
    for (int i = 0; i < 50 && ScreenInfo::width() != 1280; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        window->PollEvents();
    }
    EXPECT_EQ(ScreenInfo::width(), 1280);
}

// A window larger than the scene's pixel cap: the scene is drawn small and stretched with
// filtering (an edge of it blends over a few pixels), while the interface on top stays sharp
// to the pixel. The offscreen picture is made once per size the scene takes, not per frame.
TEST_F(WindowPixels, CappedSceneIsStretchedUnderASharpInterface) {
    World world;
    Camera* cam = AddCamera(world, {0, 0, -5}, {0, 0, 0});
    MeshRenderer* wall = AddShape(world, "Wall", PrimitiveType::Box, {0, 0, 0}, {12, 8, 0.2f}, {0, 0, 1});
    wall->material().shader = ShaderKind::Unlit;
    MeshRenderer* left = AddShape(world, "Left", PrimitiveType::Box, {-3, 0, -0.3f}, {6, 8, 0.2f}, {1, 0, 0});
    left->material().shader = ShaderKind::Unlit;
    UiDrawList line;
    UiQuad quad;
    quad.corners[0] = {100, 300}, quad.corners[1] = {101, 300}, quad.corners[2] = {101, 400}, quad.corners[3] = {100, 400};
    quad.color = {1, 1, 1, 1};
    line.quads.push_back(quad);
    renderer->SetInterfaceSource([&line] { return &line; });

    renderer->SetSceneCap(320, 180);
    Image shot = Draw(world);
    EXPECT_EQ(renderer->stats().sceneWidth, 320);
    EXPECT_EQ(renderer->stats().sceneHeight, 180);
    EXPECT_EQ(shot.width, 1280);
    const int edge = static_cast<int>(OnScreenshot(*cam, {0, 0, -0.4f}).x);
    EXPECT_TRUE(SameColour(PixelAt(shot, edge - 20, 500), {1, 0, 0})) << Describe(PixelAt(shot, edge - 20, 500));
    EXPECT_TRUE(SameColour(PixelAt(shot, edge + 20, 500), {0, 0, 1})) << Describe(PixelAt(shot, edge + 20, 500));
    int blended = 0;
    for (int x = edge - 3; x <= edge + 3; ++x) {
        const Rgb p = PixelAt(shot, x, 500);
        blended += !SameColour(p, {1, 0, 0}) && !SameColour(p, {0, 0, 1});
    }
    EXPECT_GE(blended, 1) << "the stretched scene is filtered";
    EXPECT_TRUE(SameColour(PixelAt(shot, 100, 350), {1, 1, 1})) << Describe(PixelAt(shot, 100, 350));
    EXPECT_TRUE(SameColour(PixelAt(shot, 99, 350), {1, 0, 0})) << Describe(PixelAt(shot, 99, 350));
    EXPECT_TRUE(SameColour(PixelAt(shot, 101, 350), {1, 0, 0})) << Describe(PixelAt(shot, 101, 350));

    // Frames at one size reuse the picture; another size makes one more; no cap draws
    // straight into the window with a hard edge.
    const int made = renderer->stats().sceneTargetAllocations;
    Draw(world);
    EXPECT_EQ(renderer->stats().sceneTargetAllocations, made);
    renderer->SetSceneCap(640, 360);
    Draw(world);
    Draw(world);
    EXPECT_EQ(renderer->stats().sceneTargetAllocations, made + 1);
    EXPECT_EQ(renderer->stats().sceneWidth, 640);
    renderer->SetSceneCap(0, 0);
    shot = Draw(world);
    EXPECT_EQ(renderer->stats().sceneWidth, 1280);
    EXPECT_TRUE(SameColour(PixelAt(shot, edge - 1, 500), {1, 0, 0})) << Describe(PixelAt(shot, edge - 1, 500));
    EXPECT_TRUE(SameColour(PixelAt(shot, edge + 1, 500), {0, 0, 1})) << Describe(PixelAt(shot, edge + 1, 500));
    renderer->SetSceneCap(GlRenderer::kDefaultSceneCapWidth, GlRenderer::kDefaultSceneCapHeight);
}

// The window's events become the input state: the mouse and the first finger are the
// pointer in bottom-left screen points, typed text arrives as UTF-8, closing is recorded.
TEST_F(WindowPixels, WindowEventsFeedTheInputState) {
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    // The display's own events first (the pointer entering a new window moves it).
    for (int i = 0; i < 5; ++i) window->PollEvents();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 100;
    e.button.y = 50;
    push(e);
    window->PollEvents();
    EXPECT_TRUE(Input::pointerPressedThisFrame());
    EXPECT_EQ(Input::pointerPressPosition(), Vector2(100, 670));
    EXPECT_FALSE(Input::pointerIsTouch());
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    push(e);
    window->PollEvents();
    EXPECT_TRUE(Input::pointerReleasedThisFrame());

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.25f;
    push(f);
    SDL_Event second = f;
    second.tfinger.fingerId = 8;  // a second finger does not move the pointer
    second.tfinger.x = 0.9f;
    push(second);
    window->PollEvents();
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_TRUE(Input::pointerIsTouch());
    EXPECT_EQ(Input::pointerPressPosition(), Vector2(320, 540));
    f.type = SDL_FINGERUP;
    push(f);
    window->PollEvents();
    EXPECT_FALSE(Input::pointerHeld());

    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::snprintf(t.text.text, sizeof t.text.text, "%s", "夜");
    push(t);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_BACKSPACE;
    push(k);
    window->PollEvents();
    EXPECT_EQ(Input::typedText(), "夜");
    EXPECT_TRUE(Input::GetKeyDown(Key::Backspace));
    k.type = SDL_KEYUP;
    push(k);

    EXPECT_FALSE(window->closeRequested());
    SDL_Event q{};
    q.type = SDL_QUIT;
    push(q);
    window->PollEvents();
    EXPECT_TRUE(window->closeRequested());
    Input::Reset();
}

}  // namespace
