#pragma once
// HeadlessMatch: one whole match without a window, at full speed, in the caller's world:
// the start-up scene, then the level's scene; the first tap given by itself; fixed 1/60 s
// frames until the result is shown. The same seed and the same input give the same match.
//
// It makes the world's physics and navigation (the backends a match needs headless) and
// must be destroyed before the world. The player's character stands still unless autoplay
// is on; autoplay drives it through the pointer (AutoplayPolicy).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/AutoplayPolicy.h"
#include "platform/core/Handle.h"

namespace engine {
class World;
class PhysicsWorld;
class NavigationSystem;
}  // namespace engine
class GameManager;
class MatchTimeline;

struct MatchOutcome {
    bool over = false;       // the result was shown (else the frame budget ran out)
    bool playerWon = false;  // the player's side won
    int frames = 0;
};

class HeadlessMatch {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Enough for the reveal, any door staging and the whole clock, twice over.
    static constexpr int kDefaultMaxFrames = 60 * 120;

    explicit HeadlessMatch(engine::World& world);
    ~HeadlessMatch();
    HeadlessMatch(const HeadlessMatch&) = delete;
    HeadlessMatch& operator=(const HeadlessMatch&) = delete;

    // The scene of level `level` (from 1) for a game of `sceneCount` scenes: levels below
    // the count have their own scene; later ones cycle through scenes 4 and up.
    static int SceneForLevel(int level, int sceneCount);

    // Loads the start-up scene and then the level's scene, at once; false with `error` set.
    bool Load(int level, std::string& error);
    // The same for a level map given as text (tests, benchmarks): the map is checked, turned
    // into its scene and built after the start-up scene. `fileName` names it in errors.
    bool LoadMap(std::string_view fileName, std::string_view mapText, std::string& error);
    void SetAutoplay(bool on) { autoplay_ = on; }
    // The first tap: the tap-to-play screen unfreezes the match and closes.
    void Tap();
    // One frame: the pointer (autoplay or nothing), then the engine.
    void Step();
    // The result has been shown ("GameOver" and the result panel).
    bool Over() const;
    // Tap, then frames until the result is shown or `maxFrames` have run.
    MatchOutcome Play(int maxFrames = kDefaultMaxFrames);

    GameManager* match() const;
    MatchTimeline* timeline() const;
    engine::World& world() const { return world_; }
    engine::NavigationSystem& navigation() const { return *navigation_; }
    const AutoplayPolicy& policy() const { return policy_; }

private:
    bool StartUp(std::string& error);
    bool Started(const std::string& what, std::string& error);

    engine::World& world_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<engine::NavigationSystem> navigation_;
    AutoplayPolicy policy_;
    bool autoplay_ = false;
    engine::Handle<GameManager> match_;
    int frames_ = 0;
};

// `nightchase --level N`: plays the match, prints its timeline to standard output and
// returns the exit status (0 the player won, 1 the player lost, 3 the level cannot start).
// `playerIsKiller`, when given, forces the player's side as a paid side choice does.
int RunLevelMatch(int level, std::uint32_t seed, bool autoplay, int maxFrames,
                  std::optional<bool> playerIsKiller = std::nullopt, std::FILE* out = stdout);

// Empty in-memory stores, as a headless run without a profile starts with: a match played
// after another in the same process then reads what it would read in a process of its own.
void UseFreshMemoryStores();

// The paid side choice of the play screen that puts the player on that side for one match.
void ForcePlayerSide(bool playerIsKiller);
