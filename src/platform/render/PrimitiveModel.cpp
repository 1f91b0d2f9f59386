/*
 * Assembles characters out of scaled, coloured primitive meshes. BuildCharacter asks Colors for
 * the palette of a model id and role, creates the root object and hangs each part under it through
 * AddPart, which is also the entry point for building other things. The id alone fixes the scheme
 * and the accent's shape, so the same id and role give the same look each time.
 */
#include "platform/render/PrimitiveModel.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace engine {
namespace {

// Hue in turns (0..1), full value; saturation s.
Color FromHue(float hue, float saturation, float value) {
    // Dropping whole turns lets callers pass hue + 0.5 unwrapped. Hue 5/12 becomes 2.5, so sector
    // 2 and f 0.5; with saturation 0.7 and value 0.9 the result is (0.27, 0.9, 0.585).
    float h = (hue - std::floor(hue)) * 6;
    // A tiny negative hue can round up to a full 6, which the remainder brings back to sector 0.
    int sector = static_cast<int>(h) % 6;
    float f = h - std::floor(h);
    float p = value * (1 - saturation), q = value * (1 - saturation * f), t = value * (1 - saturation * (1 - f));
    switch (sector) {
        case 0: return {value, t, p};
        case 1: return {q, value, p};
        case 2: return {p, value, t};
        case 3: return {p, q, value};
        case 4: return {t, p, value};
        default: return {value, p, q};
    }
}

Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

constexpr Color kSkinTones[] = {{0.96f, 0.80f, 0.66f}, {0.80f, 0.60f, 0.44f}, {0.56f, 0.40f, 0.28f}};

void AddAccent(World& world, Transform& root, int modelId, Color color) {
    // The scheme count, 12, divides evenly by 3, so ids 12 apart, counting from 0 up, share the
    // accent's shape as well as the colours.
    switch (modelId % 3) {
        case 0:  // a pointed hat
            PrimitiveModel::AddPart(world, root, "Accent", PrimitiveType::Cone, {0, 1.58f, 0}, {0.34f, 0.3f, 0.34f}, color);
            break;
        case 1:  // a backpack
            PrimitiveModel::AddPart(world, root, "Accent", PrimitiveType::Box, {0, 0.62f, -0.27f}, {0.34f, 0.38f, 0.16f}, color);
            break;
        default:  // a scarf round the neck
            PrimitiveModel::AddPart(world, root, "Accent", PrimitiveType::Cylinder, {0, 0.97f, 0}, {0.42f, 0.05f, 0.42f}, color);
            break;
    }
}

}  // namespace

ModelColors PrimitiveModel::Colors(int modelId, ModelRole role) {
    // C++ remainders take the sign of the dividend, so the second step maps id -1 to 11. The
    // factor 5 below reaches all 12 hues because 5 and 12 share no divisor; a new scheme count has
    // to keep that.
    const int scheme = ((modelId % kSchemeCount) + kSchemeCount) % kSchemeCount;
    // Hues in an order that puts neighbours far apart on the colour wheel.
    const float hue = static_cast<float>((scheme * 5) % kSchemeCount) / static_cast<float>(kSchemeCount);
    ModelColors c;
    c.body = FromHue(hue, 0.70f, 0.90f);
    c.head = kSkinTones[scheme % 3];
    c.eyes = {0.08f, 0.08f, 0.10f};
    c.accent = FromHue(hue + 0.5f, 0.60f, 0.95f);
    if (role == ModelRole::Killer) {
        c.body = Darker(c.body, 0.45f);
        c.head = {0.62f, 0.66f, 0.60f};
        c.eyes = {1.0f, 0.12f, 0.08f};
    }
    return c;
}

MeshRenderer* PrimitiveModel::AddPart(World& world, Transform& parent, std::string name, PrimitiveType shape,
                                      Vector3 localPosition, Vector3 localScale, Color color,
                                      Quaternion localRotation, MeshDetail detail) {
    GameObject* part = world.CreateObject(std::move(name), &parent);
    part->transform().SetLocalPosition(localPosition);
    part->transform().SetLocalRotation(localRotation);
    part->transform().SetLocalScale(localScale);
    part->layer = parent.gameObject().layer;
    auto* renderer = part->AddComponent<MeshRenderer>();
    // Parts of one shape and detail share a cached mesh and differ by scale and colour, so editing
    // the mesh of one part would change the others.
    renderer->SetMesh(PrimitiveMesh(shape, detail));
    renderer->SetColor(color);
    return renderer;
}

GameObject* PrimitiveModel::BuildCharacter(World& world, Transform* parent, int modelId, ModelRole role) {
    const ModelColors c = Colors(modelId, role);
    const bool killer = role == ModelRole::Killer;
    GameObject* model = world.CreateObject("Model", parent);
    // Set before the parts are added, since AddPart copies the layer from its parent at creation.
    if (parent) model->layer = parent->gameObject().layer;
    Transform& root = model->transform();
    if (killer) root.SetLocalScale({1.2f, 1.2f, 1.2f});

    // The capsule mesh is 2 tall, so scale 0.45 makes it 0.9 and its top lands at 0.5 + 0.45 =
    // 0.95, just where the head begins (1.2 - 0.25).
    AddPart(world, root, "Body", PrimitiveType::Capsule, {0, 0.5f, 0}, {0.55f, 0.45f, 0.45f}, c.body);
    AddPart(world, root, "Head", PrimitiveType::Sphere, {0, 1.2f, 0}, {0.5f, 0.5f, 0.5f}, c.head);
    AddPart(world, root, "EyeL", PrimitiveType::Sphere, {-0.1f, 1.25f, 0.21f}, {0.1f, 0.12f, 0.08f}, c.eyes,
            Quaternion::Identity(), MeshDetail::Low);
    AddPart(world, root, "EyeR", PrimitiveType::Sphere, {0.1f, 1.25f, 0.21f}, {0.1f, 0.12f, 0.08f}, c.eyes,
            Quaternion::Identity(), MeshDetail::Low);
    AddAccent(world, root, modelId, c.accent);
    if (killer) {
        const Color horn{0.9f, 0.86f, 0.76f};
        AddPart(world, root, "HornL", PrimitiveType::Cone, {-0.14f, 1.44f, 0}, {0.1f, 0.22f, 0.1f}, horn,
                Quaternion::Euler(0, 0, 20), MeshDetail::Low);
        AddPart(world, root, "HornR", PrimitiveType::Cone, {0.14f, 1.44f, 0}, {0.1f, 0.22f, 0.1f}, horn,
                Quaternion::Euler(0, 0, -20), MeshDetail::Low);
    }
    return model;
}

}  // namespace engine
