/*
 * Evaluates a curve of straight segments and reads its keys from data, refusing unsorted ones
 * because the forward search relies on their order.
 */
#include "match/characters/HeightCurve.h"

#include "platform/data/FieldReaders.h"

float HeightCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().x) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const engine::Vector2 a = keys[i - 1];
        const engine::Vector2 b = keys[i];
        if (t > b.x) continue;
        const float span = b.x - a.x;
        // With the default keys, t = 0.25 lies in the first segment and gives 0 + 0.5 * 0.25 / 0.5
        // = 0.25.
        return span > 0 ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
    }
    return keys.back().y;
}

bool ReadField(const engine::DataValue& v, HeightCurve& out, engine::LoadContext& ctx) {
    if (!engine::ReadField(v, out.keys, ctx)) return false;
    for (std::size_t i = 1; i < out.keys.size(); ++i)
        if (out.keys[i].x < out.keys[i - 1].x)
            return ctx.Fail("curve keys must be sorted by time (key " + std::to_string(i) + ")");
    return true;
}
