#pragma once
// Keeps a one-line text (a player's name on a plate) inside its width: Chinese names are
// twice as wide as Latin ones of the same length.
namespace engine::ui {
class Text;
}

// The largest size from `designSize` down to `smallest` at which `text` fits in `width`
// canvas units; when it is still too wide at `smallest`, it is cut at a character and ends
// in "…". Measures glyphs: call it when the text changes, not every frame.
void FitTextToWidth(engine::ui::Text& text, float width, int designSize, int smallest);
