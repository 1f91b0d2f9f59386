/*
 * Turns a graphic's local rectangles and quads into screen quads: AddRect expands a rectangle into
 * its corners, and AddQuad applies the alpha, projects them and appends the result to the draw
 * list.
 */
#include "platform/ui/Graphic.h"

namespace engine::ui {

void QuadSink::AddRect(const UiRect& local, const UiRect& uv, const engine::Image* image, Color color) {
    const Vector2 corners[4] = {local.min(), {local.x + local.width, local.y}, local.max(),
                                {local.x, local.y + local.height}};
    const Vector2 uvs[4] = {uv.min(), {uv.x + uv.width, uv.y}, uv.max(), {uv.x, uv.y + uv.height}};
    AddQuad(corners, uvs, image, color);
}

void QuadSink::AddQuad(const Vector2 local[4], const Vector2 uv[4], const engine::Image* image, Color color) {
    color.a *= alpha_;
    if (color.a <= 0) return;  // fully transparent: nothing to draw
    UiQuad q;
    for (int i = 0; i < 4; ++i) {
        // The quad joins the list only once all four corners have projected, so one failing corner
        // drops it whole.
        if (!projection_.ToScreen(toCanvas_.Apply(local[i]), q.corners[i])) return;  // behind the camera
        q.uv[i] = uv[i];
    }
    q.image = image;
    q.color = color;
    list_.quads.push_back(q);
}

}  // namespace engine::ui
