/*
 * Predicts the player's own character and corrects it against the host. Step and Reconcile share
 * Advance, so replay follows the same rules as the first run. The ring of past steps relies on
 * Step being called with consecutive numbers.
 */
#include "app/online/OwnPrediction.h"

#include "app/online/Stick.h"

namespace online {

// As the crowd moves a steered agent: its velocity turns towards the wanted one by at most
// the acceleration, then it moves and the ground holds it.
void OwnPrediction::Advance(const StepInput& input, engine::Vector3& position, engine::Vector3& velocity) const {
    const engine::Vector3 wanted = WalkOf(input).Normalized() * speed_;
    engine::Vector3 change = wanted - velocity;
    // The largest change of velocity in one step: an acceleration of 20 allows a third of a unit
    // per second, so reaching 3 from standing takes nine steps.
    const float most = acceleration_ * kStep, length = change.Magnitude();
    if (length > most) change = change * (most / length);
    velocity = velocity + change;
    const engine::Vector3 to = position + velocity * kStep;
    position = ground_ ? ground_->Nearest(to) : to;
}

void OwnPrediction::Step(std::uint32_t step, const StepInput& input) {
    step_ = step;
    if (known_) Advance(input, position_, velocity_);
    history_[step % kHistory] = {step, input, velocity_};
}

float OwnPrediction::Reconcile(engine::Vector3 hostPosition, std::uint32_t acknowledged) {
    const Entry& from = history_[acknowledged % kHistory];
    // At step 300, acknowledgements 173 to 300 can be replayed; 172 shares its slot with 300 and
    // has been overwritten.
    const bool replayable = known_ && acknowledged > 0 && acknowledged <= step_ && step_ - acknowledged < kHistory &&
                            from.step == acknowledged;
    if (!replayable) {
        known_ = true;
        position_ = hostPosition;
        if (acknowledged == 0) velocity_ = {};
        return -1;
    }
    const engine::Vector3 before = position_;
    engine::Vector3 position = hostPosition, velocity = from.velocity;
    for (std::uint32_t s = acknowledged + 1; s <= step_; ++s) {
        Entry& e = history_[s % kHistory];
        Advance(e.input, position, velocity);
        e.velocity = velocity;
    }
    position_ = position;
    velocity_ = velocity;
    return (before - position_).Magnitude();
}

}  // namespace online
