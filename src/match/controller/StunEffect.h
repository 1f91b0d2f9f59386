#pragma once
// How the match stuns a character without knowing the stun buff: the buff (combat) installs
// the function that starts it on the circling stars' object. Until then a stun does nothing.
namespace engine {
class GameObject;
}
class HumanBase;

class StunEffect {
public:
    using StartFunction = void (*)(engine::GameObject& stars, HumanBase* target, float seconds);

    StunEffect() = delete;
    static void Start(engine::GameObject& stars, HumanBase* target, float seconds) {
        if (start_) start_(stars, target, seconds);
    }
    static void Install(StartFunction start) { start_ = start; }

private:
    static inline StartFunction start_ = nullptr;
};
