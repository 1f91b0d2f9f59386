#pragma once
// Hands the frame's input to the interface toolkit (built only with it). Call once per frame,
// after the input was fed (Window::PollEvents or a headless driver) and before World::Step:
//   - replays Input::events() into the toolkit in order: the pointer (flipped to top-left
//     pixels), typed text, the editing keys (repeats included), and Ctrl+V / Ctrl+C
//     (paste into / copy from the focused input field, through the clipboard);
//   - claims the pointer (Input::ClaimPointer) when a press landed on the interface, so the
//     game treats only presses on empty screen as touches;
//   - keeps the toolkit's screen size at ScreenInfo and lets world-space canvases project
//     through the world's main camera.
namespace engine {
class World;
namespace ui {
class UiSystem;
}

void FeedInterface(ui::UiSystem& ui, World& world);

}  // namespace engine
