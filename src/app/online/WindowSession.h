#pragma once
// An online match in the window: the window's loop hands the session its frames and steps,
// and the session plays the online half of the match on the world the window draws (a
// host's remote seats; a client's snapshots, its own prediction and the others drawn a
// little behind).
#include <memory>
#include <string>

struct Options;
class HeadlessMatch;
namespace engine {
class World;
}

class WindowSession {
public:
    virtual ~WindowSession() = default;
    // Once the window's world and menu are up: listens or connects and loads the level
    // (through `match`). False, with `error`, ends the run.
    virtual bool Start(engine::World& world, HeadlessMatch& match, std::string& error) = 0;
    // Once a displayed frame, before its steps: the network.
    virtual void Frame() = 0;
    // Around each fixed step of the world.
    virtual void BeforeStep() = 0;
    virtual void AfterStep() = 0;
    // Just before the frame is drawn, with the share of a step real time is past the last.
    virtual void BeforeDraw(float alpha) { (void)alpha; }
    // The session writes --timeline's file itself (the host's lines as they arrive), in place
    // of the local match's timeline.
    virtual bool KeepsTimeline() const { return false; }
    // The run is over: the window closes with this exit status.
    virtual bool Finished() const = 0;
    virtual int ExitStatus() const = 0;
};

// The session --host or --join asks for in the window; null for any other run.
std::unique_ptr<WindowSession> MakeWindowSession(const Options& options);
// Each made in its own file.
std::unique_ptr<WindowSession> MakeWindowClient(const Options& options);
std::unique_ptr<WindowSession> MakeWindowHost(const Options& options);
