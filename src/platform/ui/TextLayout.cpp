/*
 * Turns a string into placed glyphs and caret positions. A build decodes the text into code points
 * with a parallel list of glyphs, splits those into lines, then walks each line with a pen that
 * starts where the alignment puts it. Widths and positions are worked out in screen pixels and
 * divided by the pixel scale only on the way out. Measuring is a separate walk that keeps nothing
 * and never wraps.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Utf8.h"

namespace engine::ui {
namespace {

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Ideographs, kana, hangul, fullwidth forms: a line may break between any two of them.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not start a line.
bool NoBreakBefore(char32_t c) {
    switch (c) {
        case 0xFF0C: case 0x3002: case 0x3001: case 0xFF01: case 0xFF1F: case 0xFF1A: case 0xFF1B:
        case 0xFF09: case 0x300B: case 0x300D: case 0x300F: case 0x2019: case 0x201D:
        case ',': case '.': case '!': case '?': case ':': case ';': case ')':
            return true;
        default: return false;
    }
}

// The anchors are numbered row by row, so the remainder is the column and the quotient the row:
// MiddleRight is 5, giving 2 * 0.5 = 1 across and 1 * 0.5 = 0.5 down.
float HorizontalFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float VerticalFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace

bool TextLayout::CanBreakBefore(std::size_t i) const {
    if (i == 0) return false;
    const char32_t prev = codePoints_[i - 1], cur = codePoints_[i];
    // Tested before the CJK rule, so a full stop after an ideograph stays on that ideograph's
    // line.
    if (NoBreakBefore(cur)) return false;
    return IsSpace(prev) || IsCjk(cur) || IsCjk(prev);
}

// Trailing spaces and the newline are left out, or they would push centred and right-aligned lines
// to the left.
float TextLayout::LineWidth(const Line& line) const {
    std::size_t end = line.end;
    while (end > line.begin && (IsSpace(codePoints_[end - 1]) || codePoints_[end - 1] == '\n')) --end;
    float w = 0;
    for (std::size_t i = line.begin; i < end; ++i) w += glyphOf_[i]->advance;
    return w;
}

// Greedy breaking. The lines cover all code points without gaps, and a newline belongs to the line
// it ends. With advances of 10 and a width of 45, "ab cd" overflows at 'd' (40 + 10 > 45.5),
// breaks at the last chance, before 'c', and carries on with x = 10 for the 'c' already passed.
void TextLayout::BreakLines(float maxWidth, bool wrap) {
    lines_.clear();
    const std::size_t n = codePoints_.size();
    std::size_t lineStart = 0, lastBreak = 0;
    float x = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t cp = codePoints_[i];
        if (cp == '\n') {
            lines_.push_back({lineStart, i + 1});
            lineStart = lastBreak = i + 1;
            x = 0;
            continue;
        }
        if (CanBreakBefore(i)) lastBreak = i;
        const float advance = glyphOf_[i]->advance;
        // The half pixel absorbs rounding. Spaces may hang over the edge, and a line takes at
        // least one character even when the box is narrower than it.
        if (wrap && i > lineStart && x + advance > maxWidth + 0.5f && !IsSpace(cp)) {
            // A word with no break inside the line is cut at the character that does not fit.
            const std::size_t breakAt = lastBreak > lineStart ? lastBreak : i;
            lines_.push_back({lineStart, breakAt});
            lineStart = lastBreak = breakAt;
            x = 0;
            for (std::size_t k = breakAt; k < i; ++k) x += glyphOf_[k]->advance;
        }
        x += advance;
    }
    // Added even when empty, so empty text or text ending in a newline still has a line for its
    // caret.
    lines_.push_back({lineStart, n});
}

void TextLayout::Build(std::string_view text, const TextSettings& s, const UiRect& rect) {
    codePoints_.clear();
    glyphOf_.clear();
    glyphs_.clear();
    carets_.clear();
    lines_.clear();
    lineHeight_ = 0;
    // Without a font the buffers stay empty, and CaretTop answers with the origin.
    if (!s.font) return;
    for (std::size_t at = 0; at < text.size();) codePoints_.push_back(utf8::Next(text, at));
    static const Glyph kNewline;  // takes no room
    // Addresses are kept here, so glyphs fetched earlier must not move while later ones are
    // fetched. The newline's entry keeps both lists on the same index.
    for (char32_t cp : codePoints_) glyphOf_.push_back(cp == '\n' ? &kNewline : &s.font->GetGlyph(cp, s.pixelSize));

    const float ps = s.pixelScale > 0 ? s.pixelScale : 1;
    const float boxWidth = rect.width * ps, boxHeight = rect.height * ps;
    BreakLines(boxWidth, s.wrap);

    const FontMetrics m = s.font->Metrics(s.pixelSize);
    const float linePx = std::round(m.lineHeight * s.lineSpacing);
    lineHeight_ = linePx / ps;
    const float totalHeight = linePx * static_cast<float>(lines_.size());
    // Negative when the text is taller than the box: 50 pixels in 30, centred, starts at -10 and
    // spills equally both ways.
    const float top = std::round((boxHeight - totalHeight) * VerticalFraction(s.alignment));
    const float across = HorizontalFraction(s.alignment);
    const auto toLocal = [&](float px, float py) { return Vector2{rect.x + px / ps, rect.y + py / ps}; };

    carets_.resize(codePoints_.size() + 1);
    for (std::size_t li = 0; li < lines_.size(); ++li) {
        const Line& line = lines_[li];
        const float lineTop = top + linePx * static_cast<float>(li);
        const float baseline = lineTop + std::round(m.ascender);
        float pen = std::round((boxWidth - LineWidth(line)) * across);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Vector2 caret = toLocal(pen, lineTop);
            carets_[i] = {caret.x, caret.y};
            const Glyph& g = *glyphOf_[i];
            // A glyph without a page draws nothing but still gets a caret and moves the pen.
            if (g.page) {
                // Only the drawn position is rounded; the pen keeps its fraction, so rounding
                // errors do not add up along the line.
                const Vector2 at = toLocal(std::round(pen) + static_cast<float>(g.left), baseline - static_cast<float>(g.top));
                glyphs_.push_back({{at.x, at.y, g.width / ps, g.height / ps}, g.uv, g.page});
            }
            pen += g.advance;
        }
        // The boundary after the line's last character (a caret at the end of the text).
        if (li + 1 == lines_.size()) {
            // Earlier lines need no such entry, since their end is the next line's first slot.
            const Vector2 caret = toLocal(pen, lineTop);
            carets_[line.end] = {caret.x, caret.y};
        }
    }
}

// Unlike LineWidth, this counts trailing spaces. A width of 50.2 pixels at scale 2 is rounded up
// to 51 and returned as 25.5.
Vector2 TextLayout::Measure(std::string_view text, const TextSettings& s) {
    if (!s.font) return {0, 0};
    const float ps = s.pixelScale > 0 ? s.pixelScale : 1;
    float widest = 0, x = 0;
    int lines = 1;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t cp = utf8::Next(text, at);
        if (cp == '\n') {
            widest = std::max(widest, x);
            x = 0;
            ++lines;
            continue;
        }
        x += s.font->GetGlyph(cp, s.pixelSize).advance;
    }
    widest = std::max(widest, x);
    const float linePx = std::round(s.font->Metrics(s.pixelSize).lineHeight * s.lineSpacing);
    return {std::ceil(widest) / ps, linePx * static_cast<float>(lines) / ps};
}

Vector2 TextLayout::CaretTop(std::size_t index) const {
    if (carets_.empty()) return {0, 0};
    const Caret& c = carets_[std::min(index, carets_.size() - 1)];
    return {c.x, c.y};
}

}  // namespace engine::ui
