// Materials: named values, the transparent and opaque modes, shared and own instances, and
// renderers built from data files.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/data/SceneBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderSettings.h"

namespace {

using namespace engine;

// What the game's body materials go through for the invisibility prop and back.
void MakeTransparentByName(Material& m) {
    // The factors are numeric codes: 1 reads back as One and 10 as OneMinusSrcAlpha. Together they
    // blend premultiplied colour: source + background * (1 - alpha).
    m.SetFloat("_SrcBlend", 1);
    m.SetFloat("_DstBlend", 10);
    // A see-through surface that wrote depth would hide things behind it that are drawn later.
    m.SetFloat("_ZWrite", 0);
    m.DisableKeyword("_ALPHATEST_ON");
    m.DisableKeyword("_ALPHABLEND_ON");
    // The three alpha keywords stand for rival modes, so the other two are switched off first.
    m.EnableKeyword("_ALPHAPREMULTIPLY_ON");
    // Above 2500, the last opaque queue, so this value is what makes the material count as
    // transparent.
    m.SetRenderQueue(3000);
}

// Sets back each value that MakeTransparentByName changes. One left out would stay on the material
// after the prop ends.
void MakeOpaqueByName(Material& m) {
    m.SetFloat("_SrcBlend", 1);
    m.SetFloat("_DstBlend", 0);
    m.SetFloat("_ZWrite", 1);
    m.DisableKeyword("_ALPHATEST_ON");
    m.DisableKeyword("_ALPHABLEND_ON");
    m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    // -1 removes the override, and the effective queue falls back to Geometry.
    m.SetRenderQueue(-1);
}

// One material goes there and back, so leftovers of the transparent mode would show in the second
// half. A new material starts opaque.
TEST(Material, TransparentAndOpaqueModesByNamedValues) {
    Material m;
    EXPECT_FALSE(m.IsTransparent());
    EXPECT_EQ(m.effectiveRenderQueue(), RenderQueue::Geometry);
    MakeTransparentByName(m);
    EXPECT_TRUE(m.IsTransparent());
    EXPECT_EQ(m.sourceBlend(), BlendFactor::One);
    EXPECT_EQ(m.destinationBlend(), BlendFactor::OneMinusSrcAlpha);
    EXPECT_FALSE(m.writesDepth());
    MakeOpaqueByName(m);
    EXPECT_FALSE(m.IsTransparent());
    EXPECT_EQ(m.effectiveRenderQueue(), RenderQueue::Geometry);
    EXPECT_TRUE(m.writesDepth());
    // Opaque drawing never blends, whatever the factors say.
    EXPECT_EQ(m.destinationBlend(), BlendFactor::Zero);
}

// Compares the two routes with each other, not with constants, so a change to only one of them
// fails here.
TEST(Material, SetSurfaceMatchesTheNamedValues) {
    Material byName, bySurface;
    MakeTransparentByName(byName);
    bySurface.SetSurface(SurfaceMode::Transparent);
    EXPECT_EQ(bySurface.effectiveRenderQueue(), byName.effectiveRenderQueue());
    EXPECT_EQ(bySurface.sourceBlend(), byName.sourceBlend());
    EXPECT_EQ(bySurface.destinationBlend(), byName.destinationBlend());
    EXPECT_EQ(bySurface.writesDepth(), byName.writesDepth());
    EXPECT_TRUE(bySurface.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    bySurface.SetSurface(SurfaceMode::Opaque);
    EXPECT_FALSE(bySurface.IsTransparent());
    // Going back must also drop the keyword, not just the queue.
    EXPECT_FALSE(bySurface.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
}

// The queue alone decides transparency. With no factors set, blending uses plain alpha: at alpha
// 0.25 the result is a quarter source and three quarters background.
TEST(Material, TransparentWithoutFactorsBlendsByAlpha) {
    Material m;
    m.SetRenderQueue(RenderQueue::Transparent);
    EXPECT_EQ(m.sourceBlend(), BlendFactor::SrcAlpha);
    EXPECT_EQ(m.destinationBlend(), BlendFactor::OneMinusSrcAlpha);
    EXPECT_FALSE(m.writesDepth());
    // The boundary between the two: 2500 is still opaque.
    m.SetRenderQueue(RenderQueue::LastOpaque);
    EXPECT_FALSE(m.IsTransparent());
    // 2501 is the first transparent queue.
    m.SetRenderQueue(RenderQueue::LastOpaque + 1);
    EXPECT_TRUE(m.IsTransparent());
}

// Both names reach one stored colour, so the last write wins whichever name it used. Two separate
// values would let game code and drawing disagree.
TEST(Material, MainColourAnswersToBothNames) {
    Material m;
    m.SetColor("_BaseColor", {1, 0, 0, 0.5f});
    EXPECT_EQ(m.GetColor("_Color"), Color(1, 0, 0, 0.5f));
    m.SetColor("_Color", {0, 1, 0, 1});
    EXPECT_EQ(m.GetColor("_BaseColor"), Color(0, 1, 0, 1));
    EXPECT_EQ(m.color(), Color(0, 1, 0, 1));
    EXPECT_FALSE(m.HasColor("_TopColor"));
    // An unset colour reads as white, so HasColor is the only way here to tell unset from set to
    // white.
    EXPECT_EQ(m.GetColor("_TopColor"), Color::White());
}

TEST(Material, KeepsFloatsVectorsAndKeywordsByName) {
    Material m;
    m.SetFloat("_Range", 0.3f);
    // Names are plain keys: a value is found under the spelling it was stored with, odd or not.
    m.SetVector("forwaddDir", {0.5f, 0, 1, 0});
    m.EnableKeyword("_EMISSION");
    // Enabling twice counts once. If the keyword were stored twice, the single disable below would
    // leave it on.
    m.EnableKeyword("_EMISSION");
    EXPECT_FLOAT_EQ(m.GetFloat("_Range"), 0.3f);
    // A missing float gives the caller's fallback; a missing vector gives zeros.
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing", 7), 7);
    EXPECT_EQ(m.GetVector("forwaddDir"), Vector4(0.5f, 0, 1, 0));
    EXPECT_EQ(m.GetVector("_Nothing"), Vector4());
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    m.DisableKeyword("_EMISSION");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
}

// Asking again for a name returns the same object, so a change made through one pointer shows
// through the other.
TEST(Material, SharedByNameIsOneMaterial) {
    auto a = SharedMaterial("TestWall");
    auto b = SharedMaterial("TestWall");
    EXPECT_EQ(a, b);
    a->SetColor("_TopColor", {0.2f, 0.2f, 0.2f, 1});
    EXPECT_TRUE(b->HasColor("_TopColor"));
    EXPECT_NE(SharedMaterial("TestGround"), a);
}

class RendererTest : public ::testing::Test {
protected:
    // Building from data finds components by their "type" name, so the types must be registered
    // before a test loads a scene.
    static void SetUpTestSuite() { RegisterRenderComponents(); }
    World world;
};

// The first material() call gives the renderer its own copy, and later calls return that same
// copy. Tinting or fading one object then leaves others on the shared material alone.
TEST_F(RendererTest, OwnInstanceIsCopiedFromTheSharedMaterialOnce) {
    auto shared = std::make_shared<Material>("Body");
    shared->SetColor({0.2f, 0.4f, 0.6f, 1});
    auto* a = world.CreateObject("A")->AddComponent<MeshRenderer>();
    auto* b = world.CreateObject("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    Material& own = a->material();
    // Same address twice: a second copy would lose changes made through the first reference.
    EXPECT_EQ(&own, &a->material());
    own.SetColor({1, 1, 1, 0});
    // The copy's alpha is now 0, while the shared one keeps its 1.
    EXPECT_EQ(shared->color().a, 1);
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(own.GetColor("_Color").r, 1);
}

// One scene covers the render components, and each is then checked for the values its data gave.
// The error result is empty on success.
TEST_F(RendererTest, BuiltFromDataWithPrimitiveAndColour) {
    const char* text = R"({"objects": [
        {"name": "Wall", "layer": "Wall", "components": [
            {"type": "MeshRenderer", "mesh": "box", "color": [0.3, 0.4, 0.9, 1]}]},
        {"name": "Ghost", "components": [
            {"type": "MeshRenderer", "mesh": "capsule", "color": [1, 1, 1, 0.5], "transparent": true}]},
        {"name": "Sun", "rotation": [50, 30, 0], "components": [
            {"type": "Light", "kind": "directional", "intensity": 1.2}]},
        {"name": "Lamp", "components": [
            {"type": "Light", "kind": "point", "range": 4}]},
        {"name": "Eye", "tag": "MainCamera", "components": [
            {"type": "Camera", "fieldOfView": 40, "cullingLayers": ["Default", "Wall"]}]},
        {"name": "Spark", "components": [
            {"type": "ParticleSystem", "burstCount": 5, "looping": false}]},
        {"name": "Look", "components": [
            {"type": "RenderSettings", "ambientIntensity": 0.4, "reflectionIntensity": 0.5}]}
    ]})";
    std::vector<GameObject*> roots;
    auto error = data::BuildText(world, "test-scene", text, 0, nullptr, roots);
    ASSERT_FALSE(error) << error->ToString();
    // Building and going live are separate steps: BuildText hands back the root objects, and the
    // checks below run once these are live.
    for (GameObject* r : roots) world.BringLive(*r);

    auto* wall = world.Find("Wall")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(wall->mesh());
    // Compares addresses: the renderer uses the shared primitive itself, not a copy of it.
    EXPECT_EQ(wall->mesh(), PrimitiveMesh(PrimitiveType::Box).get());
    EXPECT_EQ(wall->sharedMaterial()->color(), Color(0.3f, 0.4f, 0.9f, 1));
    EXPECT_FALSE(wall->sharedMaterial()->IsTransparent());
    // Ghost asks for this with "transparent"; Wall leaves the field out and stays opaque.
    EXPECT_TRUE(world.Find("Ghost")->GetComponent<MeshRenderer>()->sharedMaterial()->IsTransparent());

    // Lamp is a point light, so the directional Sun is the main light.
    EXPECT_EQ(Light::mainLight(world), world.Find("Sun")->GetComponent<Light>());
    EXPECT_EQ(world.Find("Lamp")->GetComponent<Light>()->type, LightType::Point);
    Camera* cam = Camera::main(world);
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
    EXPECT_EQ(cam->cullingMask, MaskOf({"Default", "Wall"}));
    // No step has run: a burst of 5 is there as soon as the object is live.
    EXPECT_EQ(world.Find("Spark")->GetComponent<ParticleSystem>()->particleCount(), 5);
    EXPECT_FLOAT_EQ(RenderSettings::current().ambientIntensity, 0.4f);
    EXPECT_FLOAT_EQ(RenderSettings::current().reflectionIntensity, 0.5f);
    // The settings are not tied to this world, so without the reset they would reach later tests.
    RenderSettings::Reset();
}

// Two cases give a name that is not known and one gives a number where a name belongs. The first
// two errors must quote the bad name; the third must name the field, "mesh".
TEST_F(RendererTest, UnknownNamesStopTheLoadNamingTheField) {
    struct Case {
        const char* text;
        const char* mentions;
    } cases[] = {
        {R"({"objects": [{"name": "P", "components": [{"type": "MeshRenderer", "mesh": "pyramid"}]}]})",
         "pyramid"},
        {R"({"objects": [{"name": "L", "components": [{"type": "Light", "kind": "spot"}]}]})", "spot"},
        {R"({"objects": [{"name": "M", "components": [{"type": "MeshRenderer", "mesh": 3}]}]})", "mesh"},
    };
    for (const Case& c : cases) {
        std::vector<GameObject*> roots;
        auto error = data::BuildText(world, "bad-scene", c.text, 0, nullptr, roots);
        ASSERT_TRUE(error) << c.text;
        const std::string message = error->ToString();
        EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
        // The scene name passed to BuildText must appear too, so the author can find the file.
        EXPECT_NE(message.find("bad-scene"), std::string::npos) << message;
    }
}

TEST_F(RendererTest, OnlyActiveEnabledRenderersAreListed) {
    auto* r = world.CreateObject("R")->AddComponent<MeshRenderer>();
    // Looks for this one renderer instead of counting, because the list is not limited to one
    // world.
    auto listed = [&] {
        for (MeshRenderer* m : MeshRenderer::allActive())
            if (m == r) return true;
        return false;
    };
    EXPECT_TRUE(listed());
    r->SetEnabled(false);
    EXPECT_FALSE(listed());
    r->SetEnabled(true);
    r->gameObject().SetActive(false);
    EXPECT_FALSE(listed());
    // Switched back on first, so its absence at the end is due to the destruction.
    r->gameObject().SetActive(true);
    world.Destroy(&r->gameObject());
    world.Step(1 / 60.f);
    // The object is gone by now; listed() compares only the address and does not follow r.
    EXPECT_FALSE(listed());
}

// The list outlives worlds, so an entry left behind would be a dangling pointer. Counts are
// relative to `before` because other renderers may be listed already.
TEST(RendererLifetime, AWorldThatEndsTakesItsRenderersOffTheList) {
    const std::size_t before = MeshRenderer::allActive().size();
    {
        World world;
        world.CreateObject("R")->AddComponent<MeshRenderer>();
        EXPECT_EQ(MeshRenderer::allActive().size(), before + 1);
    }
    EXPECT_EQ(MeshRenderer::allActive().size(), before);
}

}  // namespace
