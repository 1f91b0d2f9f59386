#pragma once
// The texts of the two editions: the Chinese one (the default, as the game ships) and the
// international one, chosen once at start-up.
#include "match/camera/EnterScene.h"

inline bool IsChineseEdition() { return EnterScene::IsChinese().Value(); }
// The edition's text of a pair.
inline const char* Tr(const char* chinese, const char* english) { return IsChineseEdition() ? chinese : english; }
