#pragma once
// "Watch again" on the win and defeat screens. The window keeps a replay of each match and
// installs how to play the newest one again; headless runs install nothing, so the screens
// keep the button hidden.

class IWatchAgain {
public:
    virtual ~IWatchAgain() = default;
    // A replay of the match whose result is showing is kept.
    virtual bool HasReplay() const = 0;
    // Plays the last match again; false when there is nothing to watch.
    virtual bool WatchLastMatch() = 0;
};

// Installs the hook (not owned: it must outlive its installation); nullptr removes it.
void SetWatchAgain(IWatchAgain* hook);
// The result screens offer to watch the match again.
bool CanWatchAgain();
// Watches the last match again; false (and a line in the log) when there is nothing to watch.
bool WatchLastMatchAgain();
