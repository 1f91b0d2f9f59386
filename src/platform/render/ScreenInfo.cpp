#include "platform/render/ScreenInfo.h"

namespace engine {
namespace {
int screenWidth = ScreenInfo::kDefaultWidth;
int screenHeight = ScreenInfo::kDefaultHeight;
}  // namespace

int ScreenInfo::width() { return screenWidth; }
int ScreenInfo::height() { return screenHeight; }

void ScreenInfo::Set(int width, int height) {
    screenWidth = width < 1 ? 1 : width;
    screenHeight = height < 1 ? 1 : height;
}

}  // namespace engine
