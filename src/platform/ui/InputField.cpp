/*
 * Keeps a cleaned text and a caret counted in code points, turning counts into byte offsets where
 * the string is cut. Typing, deleting and SetText go through Changed, which refreshes the display
 * before telling listeners. BeginEdit and EndEdit bracket the focus, and the negative blinkFrom_
 * left by an edit or caret move is replaced with the current time by the next CaretVisible call
 * while focused.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace engine::ui {
namespace {

// The first `maxCodePoints` code points of `text`.
std::string_view Head(std::string_view text, std::size_t maxCodePoints) {
    return text.substr(0, utf8::ByteOffset(text, maxCodePoints));
}

constexpr double kBlinkPeriod = 1.0;  // seconds: on for the first half

}  // namespace

void InputField::Awake() {
    Selectable::Awake();
    // The initial text gets the same cleaning and limit as typed text, but is only shown:
    // onValueChanged stays silent.
    text_ = utf8::Sanitize(text_, false);
    if (characterLimit > 0) text_.resize(Head(text_, static_cast<std::size_t>(characterLimit)).size());
    caret_ = Length();
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (focused_) EndEdit();
}

std::size_t InputField::Length() const { return utf8::CodePointCount(text_); }

void InputField::SetText(std::string_view utf8text) {
    std::string clean = utf8::Sanitize(utf8text, false);
    if (characterLimit > 0) clean.resize(Head(clean, static_cast<std::size_t>(characterLimit)).size());
    // The caret moves even when the text is the same; the return below then keeps a listener that
    // writes the same text back from looping.
    caret_ = utf8::CodePointCount(clean);
    if (clean == text_) return;
    text_ = std::move(clean);
    Changed();
}

void InputField::SetCaretPosition(std::size_t codePoints) {
    caret_ = std::min(codePoints, Length());
    blinkFrom_ = -1;  // restart the blink on the next frame
}

void InputField::MoveCaret(int codePoints) {
    // Signed, so a step left from 0 gives -1 and is clamped to 0 instead of wrapping to a huge
    // count.
    const long target = static_cast<long>(caret_) + codePoints;
    SetCaretPosition(static_cast<std::size_t>(std::max(0L, target)));
}

void InputField::MoveCaretToEnd() { SetCaretPosition(Length()); }

void InputField::InsertText(std::string_view typed) {
    std::string clean = utf8::Sanitize(typed, false);
    std::size_t count = utf8::CodePointCount(clean);
    if (characterLimit > 0) {
        const std::size_t length = Length();
        const std::size_t room = length < static_cast<std::size_t>(characterLimit)
                                     ? static_cast<std::size_t>(characterLimit) - length
                                     : 0;
        // With a limit of 10 and 8 present, typing 5 inserts the first 2.
        count = std::min(count, room);
    }
    if (count == 0) return;
    text_.insert(utf8::ByteOffset(text_, caret_), Head(clean, count));
    caret_ += count;
    blinkFrom_ = -1;
    Changed();
}

void InputField::Backspace() {
    if (caret_ == 0) return;
    // The bytes between the two offsets are one whole code point, whatever its length.
    const std::size_t from = utf8::ByteOffset(text_, caret_ - 1), to = utf8::ByteOffset(text_, caret_);
    text_.erase(from, to - from);
    --caret_;
    blinkFrom_ = -1;
    Changed();
}

void InputField::DeleteForward() {
    if (caret_ >= Length()) return;
    const std::size_t from = utf8::ByteOffset(text_, caret_), to = utf8::ByteOffset(text_, caret_ + 1);
    text_.erase(from, to - from);
    blinkFrom_ = -1;
    Changed();
}

void InputField::BeginEdit(double now) {
    focused_ = true;
    caret_ = Length();
    blinkFrom_ = now;
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before telling, so a listener that disables the field doesn't cause a second
    // onEndEdit.
    focused_ = false;
    onEndEdit.OnNext(text_);
}

bool InputField::CaretVisible(double now) const {
    if (!focused_) return false;
    if (blinkFrom_ < 0) {
        blinkFrom_ = now;  // an edit restarts the blink, shown
        return true;
    }
    return std::fmod(now - blinkFrom_, kBlinkPeriod) < kBlinkPeriod * 0.5;
}

void InputField::Changed() {
    Show();
    onValueChanged.OnNext(text_);
}

void InputField::Show() const {
    if (Text* t = textComponent.Get()) t->text = text_;
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

}  // namespace engine::ui
