#pragma once
// A text: a UTF-8 string drawn in its rectangle with a font (by name, "" for the default CJK
// font), a size in canvas units, a colour and an alignment. With wrap on, lines break to fit
// the rectangle's width; text that does not fit vertically still draws. The layout is kept
// and rebuilt only when the string, the font, the size, the alignment, the wrapping, the
// line spacing, the rectangle or the canvas scale change.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace engine::ui {

class Text final : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    std::string font;  // a name of Fonts; "" is the default font

    void Populate(QuadSink& sink, const UiRect& rect) override;
    // The unwrapped extent of the text at the last canvas scale.
    Vector2 PreferredSize() override;

    // The layout of the last drawn frame: caret places for input fields.
    const TextLayout& layout() const { return layout_; }
    // How many times the layout was rebuilt (tests and benchmarks watch it).
    int layoutBuilds() const { return layoutBuilds_; }

private:
    struct Key {
        std::string text;
        Font* font = nullptr;
        int pixelSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        float lineSpacing = 1;
        float pixelScale = 0;
        UiRect rect;
    };
    TextSettings Settings(float pixelScale);
    void EnsureLayout(const UiRect& rect, float pixelScale);

    TextLayout layout_;
    Key laidOut_;
    bool hasLayout_ = false;
    int layoutBuilds_ = 0;
    float lastPixelScale_ = 1;
};

}  // namespace engine::ui
