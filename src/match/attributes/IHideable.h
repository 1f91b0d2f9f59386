#pragma once
// What the killer's vision cone tells a character: seen now, or no longer seen. Every
// character's AnimControl implements it; the cone finds it on the character's object.
class IHideable {
public:
    virtual ~IHideable() = default;
    virtual void OnFOVEnter() = 0;
    virtual void OnFOVLeave() = 0;
};
