// Input fields: UTF-8 editing at the caret with a limit counted in code points, the events,
// focus by pointer, typed text and keys through the UiSystem, and the caret drawn.
#include <functional>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Utf8.h"

using namespace uitest;

namespace {

class InputFieldTest : public UiTest {
protected:
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes, ends;
    // Kept as members because a subscription ends when its object is destroyed; declared after the
    // vectors, they go before the lists their callbacks fill.
    Subscription onChange, onEnd;

    void SetUp() override {
        UiTest::SetUp();
        GameObject* g = Element("NameField", nullptr, At(100, 100, 320, 56));
        g->AddComponent<Image>();
        field = g->AddComponent<InputField>();
        // Stretched over the field with a sizeDelta of (-20, -8): 300 x 48 inside 320 x 56, which
        // leaves 10 px at each side and 4 px above and below.
        const Placement fill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -8}, {0, 0}};
        placeholder = Element("Placeholder", g, fill)->AddComponent<Text>();
        placeholder->text = "输入名字";
        shown = Element("Text", g, fill)->AddComponent<Text>();
        // With both labels off the raycast, a press in the middle of the field lands on its own
        // Image.
        shown->raycastTarget = placeholder->raycastTarget = false;
        field->textComponent = Handle<Text>(shown);
        field->placeholder = Handle<Graphic>(placeholder);
        onChange = field->onValueChanged.Subscribe([this](const std::string& s) { changes.push_back(s); });
        onEnd = field->onEndEdit.Subscribe([this](const std::string& s) { ends.push_back(s); });
    }
};

// A limit of 0 means no limit. The caret is an index in code points, not bytes.
struct EditCase {
    const char* what;
    int limit;
    std::function<void(InputField&)> edit;
    const char* expected;
    std::size_t caret;
};

TEST_F(InputFieldTest, EditsWholeCodePointsWithinTheLimit) {
    // Typing in the middle runs like this: the caret is at 4 after 你好世界, goes back to 2, Backspace
    // takes 好 and leaves it at 1, and A moves it to 2. In the malformed case FF and FE cannot
    // occur in UTF-8 and E4 BD is a three-byte character without its end, so only 你 stays.
    // MoveCaret clamps: -10 from 2 gives 0, and +1 then gives 1.
    const EditCase cases[] = {
        {"Chinese characters count as one each", 5, [](InputField& f) { f.InsertText("你好世界！abc"); }, "你好世界！", 5},
        {"the rest of a paste is cut at the limit", 4,
         [](InputField& f) { f.InsertText("ab"); f.InsertText("中文字"); }, "ab中文", 4},
        {"a full field takes nothing more", 2,
         [](InputField& f) { f.InsertText("名字"); f.InsertText("x"); }, "名字", 2},
        {"backspace removes a whole character", 0,
         [](InputField& f) { f.InsertText("你好"); f.Backspace(); }, "你", 1},
        {"backspace at the start does nothing", 0,
         [](InputField& f) { f.InsertText("好"); f.MoveCaretToStart(); f.Backspace(); }, "好", 0},
        {"typing in the middle", 0,
         [](InputField& f) { f.InsertText("你好世界"); f.MoveCaret(-2); f.Backspace(); f.InsertText("A"); }, "你A世界", 2},
        {"delete takes the character after the caret", 0,
         [](InputField& f) { f.InsertText("é中😀"); f.MoveCaretToStart(); f.MoveCaret(1); f.DeleteForward(); }, "é😀", 1},
        {"four-byte characters count as one", 3, [](InputField& f) { f.InsertText("😀😀😀😀"); }, "😀😀😀", 3},
        {"a paste loses its line breaks", 0, [](InputField& f) { f.Paste("a\nb\r\nc\td"); }, "abcd", 4},
        {"malformed bytes are dropped", 0, [](InputField& f) { f.InsertText("\xff\xfe你\xe4\xbd"); }, "你", 1},
        {"the caret stays inside the text", 0,
         [](InputField& f) { f.InsertText("ab"); f.MoveCaret(-10); f.MoveCaret(1); }, "ab", 1},
        {"setting the text cuts it to the limit", 3, [](InputField& f) { f.SetText("一二三四五"); }, "一二三", 3},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        // One field serves all the cases, so text and caret are emptied before the next limit and
        // edit.
        field->SetText("");
        field->characterLimit = c.limit;
        c.edit(*field);
        EXPECT_EQ(field->text(), c.expected);
        EXPECT_EQ(field->caretPosition(), c.caret);
        EXPECT_EQ(shown->text, c.expected);
        // Skipped for 0, where a count of at most 0 would fail every unlimited case.
        if (c.limit > 0) {
            EXPECT_LE(utf8::CodePointCount(field->text()), static_cast<std::size_t>(c.limit));
        }
    }
}

TEST_F(InputFieldTest, BackspaceNeverLeavesAPartOfACharacter) {
    field->InsertText("a中😀é");
    // The four characters take 1 + 3 + 4 + 2 = 10 bytes; the sizes after each Backspace are 8, 4,
    // 1 and 0.
    std::size_t bytes = field->text().size();
    const std::size_t widths[] = {2, 4, 3, 1};  // é, 😀, 中, a: removed from the end
    for (std::size_t w : widths) {
        field->Backspace();
        bytes -= w;
        ASSERT_EQ(field->text().size(), bytes);
        EXPECT_EQ(utf8::Sanitize(field->text(), false), field->text());  // still well formed
    }
    EXPECT_TRUE(field->text().empty());
}

TEST_F(InputFieldTest, TellsEachChangeOnceAndNothingForEditsThatChangeNothing) {
    field->characterLimit = 2;
    field->InsertText("甲");
    field->InsertText("乙丙");  // only 乙 fits
    field->InsertText("丁");    // full: no change
    field->MoveCaretToStart();
    field->Backspace();         // nothing before the caret
    field->SetText("甲乙");     // the same text
    field->DeleteForward();     // the caret is at the end after SetText
    field->MoveCaretToStart();
    field->DeleteForward();
    // Three of the nine calls change the text. SetText with equal text raises no event but still
    // moves the caret from the start to the end; otherwise the first DeleteForward would take 甲
    // and the list would go on to an empty string.
    EXPECT_EQ(changes, (std::vector<std::string>{"甲", "甲乙", "乙"}));
    EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldTest, APressFocusesTheFieldAndTypedTextAndKeysEditIt) {
    EXPECT_FALSE(ui.WantsTextInput());
    ui.DispatchText("ignored");  // nothing focused
    EXPECT_TRUE(field->text().empty());
    Click(200, 120);
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(ui.WantsTextInput());
    ui.DispatchText("张");
    ui.DispatchText("三");
    // The text is 张三 with the caret at 2; Left puts it between the two, Backspace takes 张, End
    // goes behind 三 and the mark is added there.
    ui.DispatchKey(UiKey::Left);
    ui.DispatchKey(UiKey::Backspace);
    ui.DispatchKey(UiKey::End);
    ui.DispatchText("!");
    EXPECT_EQ(field->text(), "三!");
    // Enter ends the edit: focus goes, onEndEdit fires once with the final text, and text sent
    // afterwards is dropped.
    ui.DispatchKey(UiKey::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(ui.WantsTextInput());
    EXPECT_EQ(ends, (std::vector<std::string>{"三!"}));
    ui.DispatchText("x");
    EXPECT_EQ(field->text(), "三!");
}

TEST_F(InputFieldTest, APressElsewhereOrHidingTheFieldEndsTheEdit) {
    Click(200, 120);
    ui.DispatchText("a");
    Press(900, 600);  // empty screen
    Release(900, 600);
    EXPECT_FALSE(field->isFocused());
    Click(200, 120);
    ui.DispatchText("b");
    // Hiding the object drops the focus and reports the edit with no frame stepped. The second
    // edit went on from the text of the first, hence "ab".
    field->gameObject().SetActive(false);
    EXPECT_FALSE(ui.WantsTextInput());
    EXPECT_EQ(ends, (std::vector<std::string>{"a", "ab"}));
}

TEST_F(InputFieldTest, APlaceholderShowsOnlyWhileTheTextIsEmpty) {
    world.Step(1 / 60.f);  // Start shows the state the references give
    EXPECT_TRUE(placeholder->enabled());
    // From here on the edits themselves switch the placeholder; no further frame is stepped.
    field->InsertText("名");
    EXPECT_FALSE(placeholder->enabled());
    field->Backspace();
    EXPECT_TRUE(placeholder->enabled());
}

TEST_F(InputFieldTest, TheCaretIsDrawnAfterTheTextWhileFocused) {
    field->InsertText("你好");
    // Counted before the click, so that the caret is the one quad the focus adds.
    const std::size_t unfocused = ui.BuildDrawList().quads.size();
    Click(200, 120);
    const auto& quads = ui.BuildDrawList().quads;
    ASSERT_EQ(quads.size(), unfocused + 1);
    const engine::UiQuad& caret = quads.back();
    EXPECT_EQ(caret.image, nullptr);
    // It stands right of the last glyph, inside the field.
    const engine::UiQuad& lastGlyph = quads[quads.size() - 2];
    EXPECT_GE(caret.corners[1].x, lastGlyph.corners[1].x);
    EXPECT_LT(caret.corners[1].x, 420.0f);
    // Moving the caret to the start puts it left of every glyph.
    ui.DispatchKey(UiKey::Home);
    const float startX = ui.BuildDrawList().quads.back().corners[0].x;
    // The caret is last in the list and the two glyphs come before it, so the third from the end
    // is 你, the leftmost one.
    EXPECT_LT(startX, quads[quads.size() - 3].corners[0].x);
}

}  // namespace
