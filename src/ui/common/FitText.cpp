/*
 * Shrinks the font step by step, then shortens the text, measuring after each try.
 */
#include "ui/common/FitText.h"

#include <string>

#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

void FitTextToWidth(engine::ui::Text& text, float width, int designSize, int smallest) {
    text.fontSize = designSize;
    while (text.fontSize > smallest && text.PreferredSize().x > width) --text.fontSize;
    if (text.PreferredSize().x <= width) return;
    static constexpr const char* kEllipsis = "…";
    std::string whole = text.text;
    // The whole text is known not to fit, so the first try already drops one character; the last
    // leaves the ellipsis alone, even if too wide.
    for (std::size_t keep = engine::ui::utf8::CodePointCount(whole); keep > 0; --keep) {
        text.text = whole.substr(0, engine::ui::utf8::ByteOffset(whole, keep - 1)) + kEllipsis;
        if (text.PreferredSize().x <= width) return;
    }
}
