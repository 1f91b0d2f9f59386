#pragma once
// The client's own character between the host's words: each step's input moves it at once as
// the host will move it (towards the stick's direction at the speed the host last gave, with
// the character's acceleration, held on the walkable ground), so the player never waits a
// round trip to see it walk. When a snapshot says where the host put it after the client's
// step k, the prediction starts again from there and replays the steps after k. The distance
// that moves the predicted character is the correction.
#include <array>
#include <cstdint>

#include "app/online/Protocol.h"
#include "platform/math/Vector3.h"

namespace online {

// Where a character may stand: the nearest walkable point to where it would be.
class WalkableGround {
public:
    virtual ~WalkableGround() = default;
    virtual engine::Vector3 Nearest(engine::Vector3 point) const = 0;
};

class OwnPrediction {
public:
    static constexpr std::uint32_t kHistory = 128;  // steps kept for replay: two seconds
    static constexpr float kStep = 1.0f / 60.0f;

    // `ground` may be null (then nothing stops it) and must outlive the prediction.
    explicit OwnPrediction(const WalkableGround* ground) : ground_(ground) {}

    void SetGround(const WalkableGround* ground) { ground_ = ground; }
    void SetAcceleration(float unitsPerSecondSquared) { acceleration_ = unitsPerSecondSquared; }
    // The host's speed for the character's input (0 while it cannot move).
    void SetSpeed(float unitsPerSecond) { speed_ = unitsPerSecond; }

    // Client step `step` (one after the last) plays `input`.
    void Step(std::uint32_t step, const StepInput& input);
    // The host put the character at `hostPosition` after playing client step `acknowledged`
    // (0: none yet). Returns the correction in units, or a negative number when there was no
    // prediction to correct (the first word, or an acknowledgement too old to replay from).
    float Reconcile(engine::Vector3 hostPosition, std::uint32_t acknowledged);

    bool known() const { return known_; }
    engine::Vector3 position() const { return position_; }

private:
    struct Entry {
        std::uint32_t step = 0;
        StepInput input;
        engine::Vector3 velocity;  // after the step
    };
    void Advance(const StepInput& input, engine::Vector3& position, engine::Vector3& velocity) const;

    const WalkableGround* ground_;
    std::array<Entry, kHistory> history_{};
    engine::Vector3 position_, velocity_;
    float speed_ = 0, acceleration_ = 20;
    std::uint32_t step_ = 0;
    bool known_ = false;
};

}  // namespace online
