#pragma once
// A link placed in a scene (a window's way through): two points in the object's local
// frame (rotation and position, not scale). The level's surface builder turns every active
// link into a NavLinkDesc; the game reads the points to aim a jump.
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavBuildInput.h"

namespace engine {

class NavLink final : public Component {
public:
    Vector3 startPoint{0, 0, -1};
    Vector3 endPoint{0, 0, 1};
    bool bidirectional = true;
    int area = kNavAreaWindow;
    float width = 0;  // not used by the surface: a link is one point wide at each end

    Vector3 worldStart() const;
    Vector3 worldEnd() const;
};

// A doorway in a scene: the box (`center`, `size`, in the object's local frame) is closed
// ground until the door opens. Open() and Close() tell the world's navigation.
class NavDoor final : public Component {
public:
    int id = 0;
    Vector3 center;
    Vector3 size{2, 2, 1};

    bool Open() { return SetOpen(true); }
    bool Close() { return SetOpen(false); }
    bool SetOpen(bool open);
    bool isOpen() const;
    NavBox WorldRegion() const;
};

}  // namespace engine
