/*
 * Supports tests that step an animator by hand and check what it did. Make parses JSON text into a
 * controller and puts it on a new animator in the fixture's world; the test then attaches
 * behaviours, advances the animator and compares the journal with the expected calls. LogCapture
 * works on its own, through the engine's log sink.
 */
#pragma once
// Shared pieces of the animation tests: controllers from inline text, an animator on a fresh
// object, captured log lines and a behaviour that writes its callbacks into a journal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace animtest {

// A parse error is a non-fatal failure: the test is marked failed with the error text but runs on
// with whatever controller the load holds.
inline std::shared_ptr<const engine::animation::AnimatorController> Controller(std::string_view json) {
    engine::animation::ControllerLoad load = engine::animation::ParseController("test.json", json);
    EXPECT_TRUE(load) << load.error.ToString();
    return load.controller;
}

// Collects log lines for the life of the object.
class LogCapture {
public:
    // The sink captures `this`, which is why copying is deleted and the destructor clears the
    // sink. Clearing does not restore an earlier sink, so captures must not overlap.
    LogCapture() {
        engine::log::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { engine::log::SetSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    int CountContaining(std::string_view text) const {
        int n = 0;
        // Counts lines, not occurrences: a line that holds the text twice adds 1.
        for (const std::string& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
};

class AnimatorFixture : public ::testing::Test {
protected:
    engine::Animator& Make(std::string_view json) {
        // Each call creates another object and repoints `animator`; earlier ones stay in the
        // world.
        animator = world.CreateObject("Hero")->AddComponent<engine::Animator>();
        animator->SetController(Controller(json));
        return *animator;
    }
    engine::World world;
    engine::Animator* animator = nullptr;
};

class JournalBehaviour : public engine::StateMachineBehaviour {
public:
    // Holds the journal by reference, so behaviours on different states can write to one list and
    // the order between their calls is kept.
    explicit JournalBehaviour(std::vector<std::string>& journal) : journal_(journal) {}
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& s) override {
        journal_.push_back("enter " + std::string(s.name));
    }
    void OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& s) override {
        journal_.push_back("update " + std::string(s.name));
    }
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& s) override {
        journal_.push_back("exit " + std::string(s.name));
    }

private:
    std::vector<std::string>& journal_;
};

}  // namespace animtest
