#pragma once
// Lays a UTF-8 string out in a rectangle: lines broken at '\n' and, when wrapping, at spaces
// and around CJK characters (not before closing punctuation), aligned by a TextAnchor,
// positioned on whole pixels of the glyph size. Keeps its buffers between builds, so a
// build after the first allocates only when a text outgrows every earlier one.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/UiGeometry.h"

namespace engine::ui {

enum class TextAnchor : std::uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextSettings {
    Font* font = nullptr;
    int pixelSize = 14;      // glyph size in screen pixels
    float pixelScale = 1;    // screen pixels per canvas unit
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
};

struct PlacedGlyph {
    UiRect local;  // canvas units, in the rectangle's local space
    UiRect uv;
    const engine::Image* page = nullptr;
};

class TextLayout {
public:
    void Build(std::string_view text, const TextSettings& settings, const UiRect& rect);
    // Width of the widest line and height of all lines, canvas units, without wrapping.
    static Vector2 Measure(std::string_view text, const TextSettings& settings);

    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    std::size_t codePointCount() const { return codePoints_.size(); }
    // Top of the caret standing before code point `index` (clamped to the end), local space.
    Vector2 CaretTop(std::size_t index) const;
    float lineHeight() const { return lineHeight_; }

private:
    struct Line {
        std::size_t begin = 0, end = 0;  // code points [begin, end)
    };
    struct Caret {
        float x = 0, y = 0;  // local, top of the line
    };
    bool CanBreakBefore(std::size_t i) const;
    void BreakLines(float maxWidth, bool wrap);
    float LineWidth(const Line& line) const;

    std::vector<char32_t> codePoints_;
    std::vector<const Glyph*> glyphOf_;
    std::vector<Line> lines_;
    std::vector<PlacedGlyph> glyphs_;
    std::vector<Caret> carets_;  // one per code point boundary
    float lineHeight_ = 0;
};

}  // namespace engine::ui
