#pragma once
// The hidden developer mode: every 0.2 s it reads the clipboard, and a developer code there
// (see ClipboardCode and DebugCodes) is cleared from the clipboard and acted on:
//   1 coins and gems +50000 each (N = 0: -50000), kept within 0..99999
//   2 level + N
//   3 broadcast "FuckingABTest"
//   4 the debug overlay and the log on (N = 0: off)
//   5 the plain background on or off
//   6 after the player confirms on screen: every preference erased, then the application quits
//   7 the ads' debug mode on when N = 0, off otherwise
// When created it also reads the marker file "tmp.txt" of the assets: the developer panel
// opens exactly when its trimmed text is the marker number.
//
// The clipboard is read only while it is the player's (the game's window has the focus). The
// clipboard's text and the codes never reach the log.
#include <string>
#include <string_view>

#include "foundation/timers/MyTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/reactive/Subscription.h"
#include "platform/schedule/Routine.h"

namespace engine {
class GameObject;
}

class CheckPassword : public engine::Component {
public:
    static constexpr const char* kMarkerFile = "tmp.txt";
    static constexpr float kCheckSeconds = 0.2f;
    static constexpr int kCurrencyStep = 50000;
    static constexpr int kCurrencyMax = 99999;
    static constexpr const char* kEraseQuestion =
        "清除全部存档并退出？ · Erase all saved progress and quit?";
    static constexpr const char* kEraseAnswer = "清除 · Erase";

    engine::Handle<engine::GameObject> debugObj;  // the debug overlay, optional

    void Awake() override;
    void Start() override;
    void Update() override;

    void LoadConfig();
    engine::Routine DoLoad(std::string path);

    // Reads the clipboard now and acts on a code there (what each 0.2 s does).
    void CheckClipboard();

private:
    void Act(int code, int argument);
    void AskBeforeErasing();
    void ShowBackground(bool clear);

    MyTimer checkT{kCheckSeconds};
    engine::Color _bgColor;
    bool haveBgColor_ = false;
    engine::Subscription clearBgWatch_;
};

// True when a marker file's text, trimmed of white space at both ends, is `marker`.
bool MarkerOpensDebug(std::string_view fileText, std::string_view marker);
