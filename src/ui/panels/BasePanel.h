#pragma once
// The base of every screen: a component at the root of the screen's template. The panel
// stack (UIPanelManager) tells it when it comes on top, is covered, is uncovered and is
// removed; the menu's own screens are entered and left by their owners the same way.
//
// The defaults are the least a screen needs: entering shows the panel's object, leaving hides
// it, and being covered or uncovered changes nothing. Screens override what they do more.
// Each time a panel comes on screen or leaves it, the log gets "panel: open <name>" or
// "panel: close <name>" (the name of the panel's object: its catalogue name).
#include "platform/core/Component.h"

class BasePanel : public engine::Component {
public:
    // Pushed, and now on top.
    virtual void OnEnter();
    // Another panel was pushed on top of this one.
    virtual void OnPause();
    // The panel above was popped; this one is on top again.
    virtual void OnResume();
    // Popped off the stack (or left by its owner).
    virtual void OnExit();

    bool IsShown() const;

protected:
    void Show();
    void Hide();

private:
    bool open_ = false;  // shown by Show() and not hidden since: what the log lines follow
};
