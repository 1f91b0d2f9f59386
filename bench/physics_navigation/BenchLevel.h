#pragma once
// The benchmark level: a 40 × 40 floor, a middle wall with a doorway and two windows, and
// random walls up to 50 obstacles in all. The same layout feeds the walkable surface, our
// colliders and Bullet's.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/navigation/NavBuildInput.h"

namespace bench {

using engine::Quaternion;
using engine::Vector3;

inline constexpr int kDoorId = 1;

struct Block {
    Vector3 center;
    Vector3 size;
    float yaw = 0;
};

struct Level {
    Block floor{{0, -0.5f, 0}, {40, 1, 40}};
    std::vector<Block> walls;    // obstacles
    std::vector<Block> windows;  // obstacles with a link through them
    Block door{{0, 1.25f, 0}, {2, 2.5f, 1}};
};

inline Level MakeLevel(int obstacles = 50, std::uint32_t seed = 11) {
    Level level;
    // The middle wall: segments around a doorway at x 0 and windows at x ±8.
    level.walls.push_back({{-14.25f, 1.25f, 0}, {11.5f, 2.5f, 0.5f}});
    level.walls.push_back({{-4.25f, 1.25f, 0}, {6.5f, 2.5f, 0.5f}});
    level.walls.push_back({{4.25f, 1.25f, 0}, {6.5f, 2.5f, 0.5f}});
    level.walls.push_back({{14.25f, 1.25f, 0}, {11.5f, 2.5f, 0.5f}});
    level.windows.push_back({{-8, 1.25f, 0}, {1, 2.5f, 0.5f}});
    level.windows.push_back({{8, 1.25f, 0}, {1, 2.5f, 0.5f}});
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> position(-17, 17), length(2, 6);
    const int placed = static_cast<int>(level.walls.size() + level.windows.size());
    for (int i = placed; i < obstacles; ++i) {
        Vector3 c{position(rng), 1.25f, position(rng)};
        if (c.z > -2 && c.z < 2) c.z += c.z < 0 ? -3 : 3;  // keep the middle wall's sides open
        const float yaw = (i % 5 == 0) ? 30.0f : ((i % 2) ? 90.0f : 0.0f);
        level.walls.push_back({c, {length(rng), 2.5f, 0.5f}, yaw});
    }
    return level;
}

inline engine::NavBox ToNav(const Block& b) { return {b.center, b.size * 0.5f, Quaternion::Euler(0, b.yaw, 0)}; }

inline engine::NavBuildInput NavInput(const Level& level) {
    engine::NavBuildInput in;
    in.floors.push_back(ToNav(level.floor));
    for (const Block& w : level.walls) in.obstacles.push_back(ToNav(w));
    for (const Block& w : level.windows) {
        in.obstacles.push_back(ToNav(w));
        in.links.push_back({{w.center.x, 0, -1.2f}, {w.center.x, 0, 1.2f}, true, engine::kNavAreaWindow, 0.6f});
    }
    in.doors.push_back({kDoorId, ToNav(level.door)});
    return in;
}

}  // namespace bench
