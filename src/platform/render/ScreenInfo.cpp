/*
 * Keeps the picture's size and whether it is shown in file-level variables, shared by all callers.
 */
#include "platform/render/ScreenInfo.h"

namespace engine {
namespace {
int screenWidth = ScreenInfo::kDefaultWidth;
int screenHeight = ScreenInfo::kDefaultHeight;
bool pictureDrawn = true;
}  // namespace

bool ScreenInfo::drawn() { return pictureDrawn; }
void ScreenInfo::SetDrawn(bool drawn) { pictureDrawn = drawn; }

int ScreenInfo::width() { return screenWidth; }
int ScreenInfo::height() { return screenHeight; }

void ScreenInfo::Set(int width, int height) {
    // At least 1 each way, so aspect() cannot divide by zero.
    screenWidth = width < 1 ? 1 : width;
    screenHeight = height < 1 ? 1 : height;
}

}  // namespace engine
