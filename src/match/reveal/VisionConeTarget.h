#pragma once
// What the killer reveal needs of the vision cone (combat's FieldOfView implements it): the
// cone's reach and angle for the chosen killer.
class IVisionConeTarget {
public:
    virtual ~IVisionConeTarget() = default;
    virtual void SetTargetData(float outRadius, float minRadius, float angle) = 0;
};
