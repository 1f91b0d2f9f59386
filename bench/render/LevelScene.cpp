/*
 * Fills a world with a fixed, repeatable scene whose moving parts are components, so stepping the
 * world is enough to animate it. Walkers move the character roots, and the models, cone and lamp
 * parented to them follow; the cone also rewrites its mesh on every update, and the camera copies
 * the player's position afterwards. The builder makes the characters before the things that hang
 * on or follow them. Through the scene struct the caller gets the interface quads and a pointer to
 * the sun, which belongs to the world.
 */
#include "LevelScene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PrimitiveModel.h"

namespace renderbench {
namespace {

using namespace engine;
constexpr float kDegToRad = 0.0174532925f;

// Walks a circle, so every character's matrices change each frame.
struct Walker : Component {
    Vector3 centre;
    float radius = 2, speed = 0.6f, phase = 0;
    void Update() override {
        // The phase is in radians and grows with the frame time, so the pace doesn't depend on the
        // frame rate: at 0.6 a second a circle takes about 10.5 seconds.
        phase += speed * world().time().deltaTime;
        transform().SetPosition(centre + Vector3(std::cos(phase), 0, std::sin(phase)) * radius);
        // Turns the character along its path. At phase 0 it moves toward +z with yaw 0; a quarter
        // circle later it moves toward -x with yaw -90.
        transform().SetEulerAngles({0, -phase / kDegToRad, 0});
    }
};

// Stands in for the vision cone: the same fan (origin plus one point per ray, triangles
// (0, k + 1, k + 2)) rebuilt in full every frame into buffers sized once, with ray lengths
// that change as if walls cut some rays short.
struct ConeFan : Component {
    // The builder hands this pointer to the renderer once, so updates must refill this mesh and
    // not replace it.
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>("View Mesh");
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector2> uvs;
    float time = 0;
    static constexpr int kRays = 91 + 11;  // a 90 degree arc at 1 ray per degree, and the peripheral arc

    void Awake() override {
        // One vertex per ray plus the origin makes 103. The 102 rays span 101 triangles, or 303
        // indices, so the 306 reserved are enough and the vectors don't grow during updates.
        vertices.reserve(kRays + 1);
        uvs.reserve(kRays + 1);
        triangles.reserve(kRays * 3);
        mesh->Reserve(kRays + 1, kRays * 3);
    }
    void Update() override {
        time += world().time().deltaTime;
        vertices.clear();
        uvs.clear();
        triangles.clear();
        vertices.push_back(Vector3::Zero());
        uvs.push_back({0.5f, 0.5f});
        for (int i = 0; i < kRays; ++i) {
            const bool main = i < 91;
            // The main arc runs from -45 to 45 in steps of 1 degree. The other 11 rays continue
            // from 45 in steps of 27 and end at 315, the same direction as -45, so the two arcs
            // close the circle.
            const float angle = main ? -45.0f + static_cast<float>(i) : 45.0f + 27.0f * static_cast<float>(i - 91);
            // Main rays vary between 4 and 6, each a little out of step with its neighbour. Rays
            // 90 and 91 share the direction 45 degrees, so the triangle between the arcs has no
            // area and the outline steps straight down to 1.5.
            const float radius = main ? 6.0f - 2.0f * std::fabs(std::sin(time + static_cast<float>(i) * 0.11f)) : 1.5f;
            const Vector3 p(std::sin(angle * kDegToRad) * radius, 0, std::cos(angle * kDegToRad) * radius);
            vertices.push_back(p);
            // The texture coordinate depends on the ray's direction and not its length: straight
            // ahead, (0, 1), maps to (0.5, 1). No radius is zero, so the vector can be normalized.
            Vector3 d = Vector3(p.x, 0, p.z).Normalized();
            uvs.push_back({(d.x + 1) * 0.5f, (d.z + 1) * 0.5f});
            // The last ray starts no triangle: its i + 2 would be 103, one past the last vertex.
            if (i + 1 < kRays) {
                triangles.push_back(0);
                triangles.push_back(i + 1);
                triangles.push_back(i + 2);
            }
        }
        mesh->Clear();
        mesh->SetVertices(vertices);
        mesh->SetTriangles(triangles);
        mesh->SetUVs(uvs);
        // Comes last, since normals follow from the vertices and triangles set above.
        mesh->RecalculateNormals();
    }
};

// The camera of the match: offset (4, 7, 0) from the player, pitch 50, yaw 270.
struct FollowCamera : Component {
    Handle<GameObject> target;
    void LateUpdate() override {
        // If the target no longer exists, the camera stays where it is. The rotation is left
        // alone, so the player's turning doesn't swing the view.
        if (GameObject* t = target.Get()) transform().SetPosition(t->transform().position() + Vector3(4, 7, 0));
    }
};

MeshRenderer* Box(World& world, Vector3 position, Vector3 size, const std::shared_ptr<Material>& material) {
    GameObject* g = world.CreateObject("Wall");
    g->layer = 9;
    g->transform().SetPosition(position);
    g->transform().SetLocalScale(size);
    auto* r = g->AddComponent<MeshRenderer>();
    r->SetMesh(PrimitiveMesh(PrimitiveType::Box));
    // All 40 walls use one shared material, so a change to it shows on every wall.
    r->SetSharedMaterial(material);
    return r;
}

void AddWalls(World& world) {
    auto wall = SharedMaterial("BenchWall");
    wall->SetColor("_DownColor", {0.35f, 0.30f, 0.45f, 1});
    wall->SetColor("_TopColor", {0.75f, 0.70f, 0.85f, 1});
    wall->SetFloat("_TopY", 2);
    // The border: six segments a side.
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < 6; ++k) {
            // Gives the segment's centre: each is 6.67 long, so k = 0 lies at -16.67 and k = 5 at
            // 16.67, which fills -20 to 20 without gaps.
            const float along = -20 + 40.0f / 6 * (static_cast<float>(k) + 0.5f);
            const bool alongX = side < 2;
            const float across = side % 2 == 0 ? -20.0f : 20.0f;
            Box(world, alongX ? Vector3(along, 1, across) : Vector3(across, 1, along),
                alongX ? Vector3(40.0f / 6, 2, 0.5f) : Vector3(0.5f, 2, 40.0f / 6), wall);
        }
    // Sixteen inner blocks on a grid.
    for (int i = 0; i < 16; ++i) {
        // Column i % 4 and row i / 4 give centres at -12.5, -2.5, 7.5 and 17.5 once 2.5 is added
        // below. Block 5 is at (-2.5, -2.5). With four columns, odd and even follow the column, so
        // a whole column faces the same way.
        const float x = -15 + 10.0f * static_cast<float>(i % 4), z = -15 + 10.0f * static_cast<float>(i / 4);
        Box(world, {x + 2.5f, 1, z + 2.5f}, i % 2 ? Vector3(4, 2, 0.5f) : Vector3(0.5f, 2, 4), wall);
    }
}

GameObject* AddCharacter(World& world, int modelId, ModelRole role, Vector3 centre, float phase) {
    GameObject* c = world.CreateObject(role == ModelRole::Killer ? "Killer" : "Survivor");
    // No position is set here; the character reaches its circle at the Walker's first update.
    auto* walker = c->AddComponent<Walker>();
    walker->centre = centre;
    walker->phase = phase;
    PrimitiveModel::BuildCharacter(world, &c->transform(), modelId, role);
    return c;
}

void AddHud(LevelScene& scene) {
    auto quad = [&](float x, float y, float w, float h, Color c) {
        UiQuad q;
        q.corners[0] = {x, y}, q.corners[1] = {x + w, y}, q.corners[2] = {x + w, y + h}, q.corners[3] = {x, y + h};
        q.color = c;
        scene.hud.quads.push_back(q);
    };
    quad(540, 16, 200, 56, {0, 0, 0, 0.5f});  // the match clock
    for (int i = 0; i < 4; ++i) quad(20 + 70.0f * static_cast<float>(i), 16, 60, 60, {1, 1, 1, 0.8f});  // rescue icons
    // The last digit starts at 714 and ends at 724, inside the clock box that spans 540 to 740.
    for (int i = 0; i < 12; ++i) quad(560 + 14.0f * static_cast<float>(i), 30, 10, 28, {1, 1, 1, 1});  // digits
}

}  // namespace

// Call it once per scene struct, since the quads are appended to the list. The sun pointer is
// valid while the world keeps that object.
void BuildLevelScene(World& world, LevelScene& scene) {
    GameObject* floor = world.CreateObject("Ground");
    floor->layer = 8;
    floor->transform().SetLocalScale({4, 1, 4});
    auto* floorRenderer = floor->AddComponent<MeshRenderer>();
    floorRenderer->SetMesh(PrimitiveMesh(PrimitiveType::Plane));
    floorRenderer->SetColor({0.36f, 0.42f, 0.36f, 1});
    AddWalls(world);

    GameObject* player = AddCharacter(world, 0, ModelRole::Survivor, {0, 0, 0}, 0);
    AddCharacter(world, 1, ModelRole::Survivor, {-2, 0, 3}, 1);
    AddCharacter(world, 2, ModelRole::Survivor, {-3, 0, -3}, 2);
    AddCharacter(world, 3, ModelRole::Survivor, {-6, 0, 1}, 3);
    GameObject* killer = AddCharacter(world, 4, ModelRole::Killer, {-4, 0, 0}, 4);

    GameObject* cone = world.CreateObject("VisualField", &killer->transform());
    // Raised 0.05 so that the flat fan doesn't lie in the floor's plane.
    cone->transform().SetLocalPosition({0, 0.05f, -0.1f});
    auto* fan = cone->AddComponent<ConeFan>();
    auto* coneRenderer = cone->AddComponent<MeshRenderer>();
    coneRenderer->SetMesh(fan->mesh);
    coneRenderer->material().shader = ShaderKind::Unlit;
    // The colour's alpha of 0.4 needs the transparent mode to let the floor show through.
    coneRenderer->material().SetSurface(SurfaceMode::Transparent);
    coneRenderer->material().SetColor({1, 0.15f, 0.1f, 0.4f});

    GameObject* lamp = world.CreateObject("pointLight", &killer->transform());
    lamp->transform().SetLocalPosition({0, 2.25f, 0.4f});
    auto* point = lamp->AddComponent<Light>();
    point->type = LightType::Point;
    point->range = 6;
    point->intensity = 1.5f;
    point->color = {1, 0.5f, 0.4f};

    GameObject* sparkle = world.CreateObject("Sparkle");
    sparkle->transform().SetPosition({-1, 0.3f, -1});
    sparkle->transform().SetEulerAngles({-90, 0, 0});
    auto* ps = sparkle->AddComponent<ParticleSystem>();
    // 30 particles a second that live one second settle at about 30 alive. Restart comes after the
    // settings so that the effect begins with them.
    ps->emissionRate = 30;
    ps->startLifetime = 1;
    ps->startSpeed = 1.5f;
    ps->startColor = {1, 0.9f, 0.3f, 1};
    ps->Restart();

    GameObject* sun = world.CreateObject("Directional Light");
    sun->transform().SetEulerAngles({50, -30, 0});
    scene.sun = sun->AddComponent<Light>();

    GameObject* eye = world.CreateObject("Main Camera");
    eye->tag = "MainCamera";
    // Looks down along -x from the offset (4, 7, 0): the view's centre meets the floor about 5.9
    // units ahead, 1.9 beyond the player.
    eye->transform().SetEulerAngles({50, 270, 0});
    auto* cam = eye->AddComponent<Camera>();
    cam->backgroundColor = {0.05f, 0.06f, 0.12f, 1};
    eye->AddComponent<FollowCamera>()->target = player;
    AddHud(scene);
}

}  // namespace renderbench
