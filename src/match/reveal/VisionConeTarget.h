#pragma once
// What the killer reveal needs of the vision cone (combat's FieldOfView implements it): the
// cone's reach and angle for the chosen killer, and its buffers made ahead.
class IVisionConeTarget {
public:
    virtual ~IVisionConeTarget() = default;
    virtual void SetTargetData(float outRadius, float minRadius, float angle) = 0;
    // Makes what drawing the cone needs now (at level load), while it is still hidden, so
    // that showing it at the end of the reveal allocates nothing.
    virtual void Prepare() = 0;
};
