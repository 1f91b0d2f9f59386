#pragma once
// A one-line text entry field. Its text is UTF-8; characterLimit (0: none) counts code
// points, so a Chinese character counts as one; the caret sits between code points, and
// typing, pasting, backspace and delete never split one. Newlines and control characters
// are dropped from typed and pasted text, malformed UTF-8 bytes too.
//
// A press on the field focuses it (the UiSystem then routes typed text and editing keys to
// it, and the window layer turns on text entry); Enter, Escape, a press elsewhere or
// disabling the field ends editing. onValueChanged tells every change of the text (typing,
// SetText); onEndEdit tells the text when editing ends. The field shows its text on
// textComponent and shows placeholder only while the text is empty.
#include <string>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/reactive/Observable.h"
#include "platform/ui/Selectable.h"

namespace engine::ui {

class Text;
void RegisterUiComponents();

class InputField final : public Selectable {
public:
    int characterLimit = 0;
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    float caretWidth = 2;  // canvas units

    Subject<std::string> onValueChanged;
    Subject<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit); the caret moves to the end.
    void SetText(std::string_view utf8);
    bool isFocused() const { return focused_; }
    std::size_t caretPosition() const { return caret_; }  // in code points
    void SetCaretPosition(std::size_t codePoints);

    // Editing at the caret; each tells onValueChanged when the text changed.
    void InsertText(std::string_view utf8);
    void Paste(std::string_view utf8) { InsertText(utf8); }
    void Backspace();
    void DeleteForward();
    void MoveCaret(int codePoints);
    void MoveCaretToStart() { SetCaretPosition(0); }
    void MoveCaretToEnd();

    void Awake() override;
    void Start() override { Show(); }  // references set by code after AddComponent
    void OnDisable() override;

    // ---- used by the UiSystem ----
    void BeginEdit(double now);
    void EndEdit();
    // Whether the blinking caret shows at `now` (seconds of real time).
    bool CaretVisible(double now) const;

private:
    friend void RegisterUiComponents();
    void Changed();
    void Show() const;
    std::size_t Length() const;

    std::string text_;  // a data field: "text"
    std::size_t caret_ = 0;
    bool focused_ = false;
    mutable double blinkFrom_ = 0;  // -1: restart the blink when next drawn
};

}  // namespace engine::ui
