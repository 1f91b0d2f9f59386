/*
 * Paints an object into an image with a small software rasteriser. Collect turns the visible
 * meshes into view-space triangles, already lit at their corners; PaintPortrait then fits their
 * bounds to an enlarged sample grid, fills the triangles against a depth buffer and averages
 * blocks of samples into pixels. The projection is orthographic, so depth and light can be blended
 * linearly across a triangle.
 */
#include "platform/render/Portrait.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

namespace {

// A surface turned away from the light keeps 0.42 of its colour; one facing it squarely reaches
// 1.04, which the rasteriser cuts to 1.
constexpr float kAmbient = 0.42f;
constexpr float kDiffuse = 0.62f;

struct ViewBasis {
    Vector3 right, up, towards;  // screen x, screen y, depth (larger is nearer)
};

// A viewer along (0, 0, 1) gives right (1, 0, 0) and up (0, 1, 0). Seen from straight above or
// below, the cross product with world up vanishes, so world right takes its place.
ViewBasis BasisFor(Vector3 towardsViewer) {
    const Vector3 towards = towardsViewer.Normalized();
    Vector3 right = Vector3::Cross(Vector3::Up(), towards).Normalized();
    if (right.SqrMagnitude() < 1e-6f) right = Vector3::Right();
    return {right, Vector3::Cross(towards, right), towards};
}

// One triangle corner in view space with its light.
struct Corner {
    float x, y, depth, light;
};

struct Triangle {
    Corner c[3];
    Color color;
};

// The object and its parents up to the root are switched on (the root itself may be hidden:
// a display model is painted while off stage).
bool ShownUnder(const GameObject& root, const GameObject& object) {
    for (const GameObject* g = &object; g && g != &root; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        if (!g->activeSelf()) return false;
    return true;
}

// Twice the signed area of a, b and the point; the sign tells on which side of the line a-b the
// point lies. Divided by the whole triangle's value it becomes the weight of the corner opposite
// that edge.
float Edge(const Corner& a, const Corner& b, float px, float py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Expects `light` to have unit length, since the dot product below would otherwise scale the
// diffuse share.
void Collect(const GameObject& root, const ViewBasis& view, Vector3 light, std::vector<Triangle>& out) {
    std::vector<MeshRenderer*> renderers;
    const_cast<GameObject&>(root).GetComponentsInChildren(renderers, true);
    for (MeshRenderer* r : renderers) {
        const Mesh* mesh = r->mesh();
        if (!r->enabled() || !mesh || mesh->empty() || !ShownUnder(root, r->gameObject())) continue;
        const Transform& t = r->transform();
        const Vector3 scale = t.lossyScale();
        const Color color = r->material().GetColor("_Color");
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& idx = mesh->indices();
        auto corner = [&](std::uint32_t i) {
            const Vector3 p = t.TransformPoint(v[i]);
            // A vertex without a normal of its own is lit as if it faced up.
            Vector3 normal = i < n.size() ? n[i] : Vector3::Up();
            // Normals go through the inverse scale, so squashed spheres shade right.
            normal = t.TransformDirection({normal.x / scale.x, normal.y / scale.y, normal.z / scale.z}).Normalized();
            const float lit = kAmbient + kDiffuse * std::max(0.0f, Vector3::Dot(normal, light));
            return Corner{Vector3::Dot(p, view.right), Vector3::Dot(p, view.up), Vector3::Dot(p, view.towards), lit};
        };
        for (std::size_t k = 0; k + 2 < idx.size(); k += 3)
            out.push_back({{corner(idx[k]), corner(idx[k + 1]), corner(idx[k + 2])}, color});
    }
}

}  // namespace

Image PaintPortrait(const GameObject& root, int size, const PortraitView& view) {
    Image picture(size, size);
    std::vector<Triangle> triangles;
    const ViewBasis basis = BasisFor(view.towardsViewer);
    Collect(root, basis, view.towardsLight.Normalized(), triangles);
    // Without triangles the bounds below would keep their extreme starting values, so the blank
    // picture is returned first.
    if (triangles.empty() || size <= 0) return picture;

    // Fit the view-space bounds into the picture, centred, keeping proportions.
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (const Triangle& tri : triangles)
        for (const Corner& c : tri.c) {
            minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
        }
    const int ss = std::max(1, view.samplesPerSide);
    const int side = size * ss;
    const float usable = side * (1 - 2 * view.margin);
    // The larger side sets one scale for both axes; the floor avoids dividing by zero when nothing
    // has any extent on screen. With size 96, 2 samples per side and margin 0.08, side is 192 and
    // usable 161.28, so an extent of 2 gives scale 80.64.
    const float extent = std::max({maxX - minX, maxY - minY, 1e-4f});
    const float scale = usable / extent;
    const float offsetX = side / 2.0f - (minX + maxX) / 2 * scale;
    const float offsetY = side / 2.0f + (minY + maxY) / 2 * scale;  // picture y runs down
    for (Triangle& tri : triangles)
        for (Corner& c : tri.c) c.x = offsetX + c.x * scale, c.y = offsetY - c.y * scale;

    // Starts at the lowest float because larger depth is nearer: the first triangle to reach a
    // sample wins it. At equal depth the earlier triangle stays.
    std::vector<float> depth(static_cast<std::size_t>(side) * side, -std::numeric_limits<float>::max());
    std::vector<Color> samples(static_cast<std::size_t>(side) * side, Color{0, 0, 0, 0});
    for (const Triangle& tri : triangles) {
        const Corner &a = tri.c[0], &b = tri.c[1], &c = tri.c[2];
        const float area = Edge(a, b, c.x, c.y);
        // Triangles seen edge-on cover nothing and would make the weights divide by almost zero.
        if (std::fabs(area) < 1e-8f) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(side - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(side - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                // Dividing by the signed area makes the weights positive inside for either
                // winding, so back faces are painted too and only depth hides them.
                const float wa = Edge(b, c, px, py) / area, wb = Edge(c, a, px, py) / area, wc = 1 - wa - wb;
                if (wa < 0 || wb < 0 || wc < 0) continue;
                const float z = wa * a.depth + wb * b.depth + wc * c.depth;
                const std::size_t at = static_cast<std::size_t>(y) * side + x;
                if (z <= depth[at]) continue;
                depth[at] = z;
                const float lit = std::min(1.0f, wa * a.light + wb * b.light + wc * c.light);
                // The material's alpha is not used: a covered sample is opaque.
                samples[at] = {tri.color.r * lit, tri.color.g * lit, tri.color.b * lit, 1};
            }
    }

    // Each pixel averages its samples; the background stays transparent.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, covered = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const Color& s = samples[static_cast<std::size_t>(y * ss + sy) * side + (x * ss + sx)];
                    r += s.r * s.a, g += s.g * s.a, b += s.b * s.a, covered += s.a;
                }
            std::uint8_t* px = picture.At(x, y);
            const float n = static_cast<float>(ss * ss);
            auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
            // Colour is divided by the covered samples and not by n, so edge pixels do not darken
            // towards the empty background. With 2 of 4 samples at red 0.8, red is 1.6 / 2 = 0.8
            // (byte 204) and alpha 0.5 (byte 128).
            px[0] = covered > 0 ? byte(r / covered) : 0;
            px[1] = covered > 0 ? byte(g / covered) : 0;
            px[2] = covered > 0 ? byte(b / covered) : 0;
            px[3] = byte(covered / n);
        }
    return picture;
}

}  // namespace engine
