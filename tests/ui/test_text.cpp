// Texts: the CJK font opened without a window, glyphs rasterised on demand into atlas pages,
// line breaking (spaces, CJK, punctuation that cannot start a line), alignment, and the
// layout kept until something it depends on changes.
#include <algorithm>
#include <set>

#include "UiTestSupport.h"
#include "platform/render/Image.h"
#include "platform/ui/Font.h"

using namespace uitest;

namespace {

class Texts : public UiTest {
protected:
    Text* text = nullptr;
    void Place(float w, float h) {
        text = Element("Label", nullptr, At(100, 100, w, h))->AddComponent<Text>();
        text->fontSize = 20;
    }
    const std::vector<engine::UiQuad>& Draw() { return ui.BuildDrawList().quads; }
    std::size_t LineCount() {
        std::set<float> tops;
        for (std::size_t i = 0; i <= text->layout().codePointCount(); ++i) tops.insert(text->layout().CaretTop(i).y);
        return tops.size();
    }
};

TEST(Fonts, TheCjkFontOpensWithoutAWindowAndRasterisesOnDemand) {
    Font* font = Fonts::Get().Find("");
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->familyName().find("WenQuanYi"), std::string::npos);
    const Glyph& g = font->GetGlyph(U'龘', 41);
    ASSERT_NE(g.page, nullptr);
    EXPECT_GT(g.width, 20);
    EXPECT_EQ(&font->GetGlyph(U'龘', 41), &g);  // cached, not rasterised again
    // The glyph's cell holds its coverage in alpha, on white.
    int covered = 0;
    const int x0 = static_cast<int>(g.uv.x * Font::kPageSize), y0 = static_cast<int>(g.uv.y * Font::kPageSize);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) covered += g.page->At(x0 + x, y0 + y)[3] > 128;
    EXPECT_GT(covered, g.width * g.height / 5);
    EXPECT_EQ(g.page->At(x0, y0)[0], 255);
    std::string error;
    EXPECT_FALSE(Fonts::Get().Load("missing", "/no/such/font.ttf", 0, error));
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
}

TEST_F(Texts, ChineseTextDrawsOneQuadPerVisibleGlyphAndReportsNewAtlasPixels) {
    Place(400, 60);
    text->fontSize = 33;  // a size no other test uses: these glyphs are new to the atlas
    text->text = "你好 世界";
    text->color = {1, 0, 0, 1};
    const auto quads = Draw();
    ASSERT_EQ(quads.size(), 4u);  // the space draws nothing
    for (const auto& q : quads) {
        EXPECT_NE(q.image, nullptr);
        EXPECT_EQ(q.color, Color(1, 0, 0, 1));
    }
    ASSERT_FALSE(ui.drawList().changedImages.empty());
    EXPECT_EQ(ui.drawList().changedImages[0], quads[0].image);
    // Nothing new the next frame.
    Draw();
    EXPECT_TRUE(ui.drawList().changedImages.empty());
}

TEST_F(Texts, WrapsAtSpacesBetweenWordsAndAnywhereBetweenCjkCharacters) {
    Place(10, 200);
    text->text = "hello wor";  // a box where "hello" fits and "hello world" does not
    const float boxWidth = text->PreferredSize().x;
    RectOf(*text).sizeDelta = {boxWidth, 200};
    text->text = "hello world again";
    Draw();
    // "world" starts the second line at the left edge, whole; "again" the third.
    EXPECT_EQ(LineCount(), 3u);
    const TextLayout& layout = text->layout();
    EXPECT_FLOAT_EQ(layout.CaretTop(6).x, layout.CaretTop(0).x);
    EXPECT_GT(layout.CaretTop(6).y, layout.CaretTop(5).y);
    EXPECT_FLOAT_EQ(layout.CaretTop(12).x, layout.CaretTop(0).x);
    for (const auto& q : ui.drawList().quads) {
        EXPECT_GE(q.corners[0].x, 100);
        EXPECT_LE(q.corners[1].x, 100 + boxWidth + 0.5f);
    }
    // CJK breaks between any two characters.
    text->text = "一二三四五六七八九十";
    Draw();
    EXPECT_GE(LineCount(), 2u);
    for (const auto& q : ui.drawList().quads) EXPECT_LE(q.corners[1].x, 100 + boxWidth + 0.5f);
    text->wrap = false;
    Draw();
    EXPECT_EQ(LineCount(), 1u);
    const float right = std::max_element(ui.drawList().quads.begin(), ui.drawList().quads.end(),
                                         [](const auto& a, const auto& b) { return a.corners[1].x < b.corners[1].x; })
                            ->corners[1].x;
    EXPECT_GT(right, 100 + boxWidth + 1);
}

TEST_F(Texts, ClosingPunctuationNeverStartsALine) {
    text = Element("Label", nullptr, At(100, 100, 10, 100))->AddComponent<Text>();
    text->fontSize = 20;
    text->text = "一二三";
    const float threeWide = text->PreferredSize().x;
    EnsureRect(text->gameObject()).sizeDelta = {threeWide + 2, 100};
    text->text = "一二三，四";
    Draw();
    // "，" would start line two after "一二三": "三" goes down with it.
    const float left = text->layout().CaretTop(0).x;
    EXPECT_FLOAT_EQ(text->layout().CaretTop(2).x, left);
    EXPECT_GT(text->layout().CaretTop(2).y, text->layout().CaretTop(1).y);
    EXPECT_EQ(text->layout().CaretTop(3).y, text->layout().CaretTop(2).y);
}

TEST_F(Texts, AlignsLinesInTheRectangle) {
    Place(400, 100);
    text->text = "中文";
    const float width = text->PreferredSize().x;
    struct Case {
        TextAnchor alignment;
        float expectedLeft;  // of the first caret, screen x
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 100}, {TextAnchor::MiddleCenter, 300 - width / 2},
                          {TextAnchor::LowerRight, 500 - width}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        text->alignment = c.alignment;
        Draw();
        const Vector2 caret = EnsureRect(text->gameObject()).toCanvas().Apply(text->layout().CaretTop(0));
        EXPECT_NEAR(caret.x, c.expectedLeft, 1.0f);
    }
    // A line break stacks lines one line height apart.
    text->text = "一\n二";
    Draw();
    EXPECT_EQ(LineCount(), 2u);
    EXPECT_FLOAT_EQ(text->layout().CaretTop(2).y - text->layout().CaretTop(0).y, text->layout().lineHeight());
}

TEST_F(Texts, TheLayoutIsRebuiltOnlyWhenWhatItDependsOnChanges) {
    Place(200, 50);
    text->text = "分数 100";
    for (int i = 0; i < 3; ++i) Draw();
    EXPECT_EQ(text->layoutBuilds(), 1);
    text->color = {0, 1, 0, 1};
    RectOf(*text).anchoredPosition = {5, 5};  // moving is not re-laying out
    Draw();
    EXPECT_EQ(text->layoutBuilds(), 1);
    text->text = "分数 200";
    Draw();
    EXPECT_EQ(text->layoutBuilds(), 2);
    RectOf(*text).sizeDelta = {300, 50};
    Draw();
    EXPECT_EQ(text->layoutBuilds(), 3);
    ui.SetScreenSize(2560, 1440);
    canvasObject->AddComponent<CanvasScaler>();  // canvas scale 2: glyphs twice the pixels
    Draw();
    EXPECT_EQ(text->layoutBuilds(), 4);
}

}  // namespace
