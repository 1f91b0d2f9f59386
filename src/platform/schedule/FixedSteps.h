#pragma once
// The window's game loop advances the game in fixed steps of real time, whatever the frame
// rate: real time goes into an accumulator, and each whole step in it is one World::Step of
// `step` seconds (so the same seed and input play the same match as headless). A displayed
// frame runs several steps or none. After a stall (a debugger, a dragged window) at most
// `maxSteps` run and the time beyond them is dropped: the game resumes instead of racing.
//
// What is left in the accumulator, as a fraction of a step, says how far the displayed
// moment lies past the last step; the window draws the objects that far between where they
// were before that step and where it left them, so motion stays smooth when a frame runs no
// step or two.
namespace engine {

class FixedSteps {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kMaxStepsPerFrame = 5;

    explicit FixedSteps(double step = kStep, int maxSteps = kMaxStepsPerFrame) : step_(step), maxSteps_(maxSteps) {}

    // Adds `realSeconds` (negative counts as 0) and takes out the whole steps; returns how
    // many to run now [0, maxSteps].
    int Advance(double realSeconds);
    // The accumulator's rest as a fraction of a step [0, 1).
    double Alpha() const { return accumulator_ / step_; }
    double step() const { return step_; }

private:
    double step_;
    int maxSteps_;
    double accumulator_ = 0;
};

}  // namespace engine
