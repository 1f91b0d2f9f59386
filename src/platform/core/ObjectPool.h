#pragma once
// A pool of spawned templates. Take reuses an idle copy of the template when there is one
// (activating it again) and spawns a new one otherwise; Return deactivates a copy and keeps
// it for the next Take. Copies belong to the scene they were spawned in and go with it.
// Cost: only a Take that spawns allocates (the copy, and room to keep every copy made);
// taking and returning copies already made allocates nothing.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;
class World;

class ObjectPool {
public:
    explicit ObjectPool(World& world) : world_(world) {}

    // nullptr (and a logged error) when the template is missing or bad.
    GameObject* Take(std::string_view templatePath, Vector3 position, Quaternion rotation,
                     Transform* parent = nullptr);
    // The same, keeping the rotation the template's file gives its root (a coin lying flat).
    GameObject* TakeAsAuthored(std::string_view templatePath, Vector3 position, Transform* parent = nullptr);
    void Return(GameObject* object);
    // Returns the copy after `seconds` of scaled time (unless it was destroyed by then).
    void Return(GameObject* object, float seconds);

    // Spawns `count` idle copies now (at load time), so that taking them during play builds
    // nothing. Returns how many could be made.
    int Prewarm(std::string_view templatePath, int count);

    std::size_t IdleCount(std::string_view templatePath) const;

private:
    struct Copies {
        std::vector<Handle<GameObject>> idle;
        std::size_t made = 0;
    };
    // Keeps a copy just spawned from `templatePath` as one of the pool's.
    void Adopt(GameObject& copy, std::string_view templatePath);

    World& world_;
    std::map<std::string, Copies, std::less<>> copies_;
    std::map<std::uint32_t, std::string> templateOf_;  // by handle slot of live copies
    std::map<std::string, Quaternion, std::less<>> authoredRotation_;
};

}  // namespace engine
