// The input state the game and the interface read: frame edges, event order, text, clipboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace {

using namespace engine;

// Drives Input's static state directly, with no window: each test feeds events as a window would,
// calls BeginFrame to move to the next frame, and reads the state back. What is held, the
// positions and the stick carry over BeginFrame, while edges, typed text and the event list last
// for one frame. The state is shared by the whole process, so it is reset before and after each
// test.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // Opens the first frame, so a test calls BeginFrame itself only to move on to the next
        // one.
        Input::BeginFrame();
    }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, PressDragReleaseAcrossFrames) {
    Input::PointerDown({100, 200});
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_TRUE(Input::pointerPressedThisFrame());
    EXPECT_FALSE(Input::pointerIsTouch());

    Input::BeginFrame();
    Input::PointerMove({130, 260});
    EXPECT_TRUE(Input::pointerHeld());
    // BeginFrame clears the press edge but not the held state.
    EXPECT_FALSE(Input::pointerPressedThisFrame());
    EXPECT_EQ(Input::pointerPosition(), Vector2(130, 260));
    // The press position stays at (100, 200) while the pointer moves to (130, 260), so the drag so
    // far, (30, 60), can be read from the two.
    EXPECT_EQ(Input::pointerPressPosition(), Vector2(100, 200));

    Input::BeginFrame();
    Input::PointerUp({140, 270});
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_TRUE(Input::pointerReleasedThisFrame());

    Input::BeginFrame();
    EXPECT_FALSE(Input::pointerReleasedThisFrame());
}

// A quick click: both edges show in the one frame, and the events keep their order.
TEST_F(InputTest, PressAndReleaseInOneFrame) {
    Input::PointerDown({10, 10}, true);
    Input::PointerUp({10, 10});
    EXPECT_TRUE(Input::pointerPressedThisFrame());
    EXPECT_TRUE(Input::pointerReleasedThisFrame());
    EXPECT_FALSE(Input::pointerHeld());
    // PointerUp is given no touch flag: the one set by the press outlasts the release.
    EXPECT_TRUE(Input::pointerIsTouch());
    auto events = Input::events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::PointerUp);
    EXPECT_TRUE(events[0].touch);
}

// A release counts only while the pointer is held; otherwise it makes neither an edge nor an
// event.
TEST_F(InputTest, ReleaseWithoutPressIsIgnored) {
    Input::PointerUp({5, 5});
    EXPECT_FALSE(Input::pointerReleasedThisFrame());
    EXPECT_TRUE(Input::events().empty());
}

TEST_F(InputTest, KeysHaveEdgesAndRepeatsAreEventsOnly) {
    Input::KeyDown(Key::Backspace);
    EXPECT_TRUE(Input::GetKeyDown(Key::Backspace));
    Input::BeginFrame();
    // The second argument marks a repeat: it is queued as an event, but a key already held gets no
    // new down edge.
    Input::KeyDown(Key::Backspace, true);
    Input::KeyDown(Key::Backspace, true);
    EXPECT_TRUE(Input::GetKey(Key::Backspace));
    EXPECT_FALSE(Input::GetKeyDown(Key::Backspace));
    // Two, not three: the first press went with its own frame's events.
    EXPECT_EQ(Input::events().size(), 2u);
    EXPECT_TRUE(Input::events()[0].repeat);
    Input::BeginFrame();
    Input::KeyUp(Key::Backspace);
    EXPECT_TRUE(Input::GetKeyUp(Key::Backspace));
    EXPECT_FALSE(Input::GetKey(Key::Backspace));
    Input::KeyDown(Key::Unknown);
    EXPECT_FALSE(Input::GetKey(Key::Unknown));
}

TEST_F(InputTest, ModifiersReadEitherSide) {
    Input::KeyDown(Key::RightCtrl);
    EXPECT_TRUE(Input::ctrlHeld());
    EXPECT_FALSE(Input::shiftHeld());
    Input::KeyDown(Key::LeftShift);
    EXPECT_TRUE(Input::shiftHeld());
}

// typedText joins the frame's text and leaves the keys out, so an editor has to replay the events.
// Here Backspace removes "夜" and "ab" remains; applied after the joined "夜ab" it would leave "夜a".
TEST_F(InputTest, TypedTextKeepsItsOrderAmongKeys) {
    Input::TypeText("夜");
    Input::KeyDown(Key::Backspace);
    Input::TypeText("ab");
    EXPECT_EQ(Input::typedText(), "夜ab");
    std::vector<std::string> replay;
    for (const InputEvent& e : Input::events())
        replay.push_back(e.kind == InputEvent::Kind::Text ? std::string(Input::TextOf(e)) : std::string("<key>"));
    EXPECT_EQ(replay, (std::vector<std::string>{"夜", "<key>", "ab"}));
    Input::BeginFrame();
    EXPECT_TRUE(Input::typedText().empty());
}

TEST_F(InputTest, ClaimLastsUntilTheNextPress) {
    Input::PointerDown({1, 1});
    Input::ClaimPointer();
    Input::BeginFrame();
    Input::PointerUp({1, 1});
    // The claim outlives both the frame and the release, so code handling the release can still
    // tell whose press it was.
    EXPECT_TRUE(Input::pointerClaimed());
    Input::BeginFrame();
    Input::PointerDown({2, 2});
    EXPECT_FALSE(Input::pointerClaimed());
}

// Set adds "!" so that text which went through the backend can be told from text kept elsewhere.
struct FakeClipboard final : ClipboardBackend {
    std::string text = "from the system";
    std::string Get() override { return text; }
    void Set(std::string_view t) override { text = std::string(t) + "!"; }
};

TEST_F(InputTest, ClipboardGoesThroughTheInstalledBackend) {
    Input::SetClipboardText("夜间");
    EXPECT_EQ(Input::clipboardText(), "夜间");
    FakeClipboard fake;
    Input::SetClipboardBackend(&fake);
    EXPECT_EQ(Input::clipboardText(), "from the system");
    Input::SetClipboardText("x");
    EXPECT_EQ(fake.text, "x!");
    // The backend is installed by address and is a local here, so it is removed before it goes out
    // of scope. Input's own text is then back, untouched by the "x" that went to the backend.
    Input::SetClipboardBackend(nullptr);
    EXPECT_EQ(Input::clipboardText(), "夜间");
}

TEST_F(InputTest, ResetReleasesEverything) {
    Input::PointerDown({1, 1});
    Input::KeyDown(Key::W);
    Input::Reset();
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_FALSE(Input::GetKey(Key::W));
    // A key released after a reset is not a new release.
    Input::KeyUp(Key::W);
    EXPECT_FALSE(Input::GetKeyUp(Key::W));
}

// The pad: its buttons have a down edge like the keys, its stick is kept in [-1, 1], and a pad
// that goes (or a window that loses the focus) lets go of everything it held.
TEST_F(InputTest, PadButtonsHaveEdgesAndAGonePadLetsGo) {
    Input::PadConnected(true);
    Input::PadButtonDown(PadButton::A);
    // Each axis is clamped on its own: 1.7 becomes 1 and -0.4 stays. Scaling the whole vector to
    // length 1 would change both.
    Input::PadStick({1.7f, -0.4f});
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::A));
    EXPECT_TRUE(Input::GetPadButton(PadButton::A));
    EXPECT_EQ(Input::padStick(), Vector2(1, -0.4f));

    Input::BeginFrame();
    Input::PadButtonDown(PadButton::A);  // still held: no new edge
    EXPECT_FALSE(Input::GetPadButtonDown(PadButton::A));
    EXPECT_TRUE(Input::GetPadButton(PadButton::A));
    EXPECT_EQ(Input::padStick(), Vector2(1, -0.4f)) << "the stick holds between frames";

    // Letting go takes effect at once, within the same frame, without waiting for BeginFrame.
    Input::PadConnected(false);
    EXPECT_FALSE(Input::padConnected());
    EXPECT_FALSE(Input::GetPadButton(PadButton::A));
    EXPECT_EQ(Input::padStick(), Vector2(0, 0));
}

TEST_F(InputTest, LosingTheFocusLetsGoAndShowsForOneFrame) {
    Input::KeyDown(Key::D);
    Input::PadStick({0, 1});
    Input::PointerDown({5, 5});
    // Puts the presses in an earlier frame, so what FocusLost drops is state carried over, not
    // fresh edges.
    Input::BeginFrame();
    Input::FocusLost();
    EXPECT_TRUE(Input::focusLostThisFrame());
    EXPECT_FALSE(Input::GetKey(Key::D));
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_EQ(Input::padStick(), Vector2(0, 0));
    Input::BeginFrame();
    EXPECT_FALSE(Input::focusLostThisFrame());
}

}  // namespace
