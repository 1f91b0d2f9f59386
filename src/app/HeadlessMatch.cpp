/*
 * Plays one match in a World without a window and reports how it ended. Load builds a numbered
 * level and LoadMap a map text; both go through StartUp and end in Started, which finds the
 * controller and runs the first frame. Play then taps the match off and steps it until the result
 * is shown or the frame limit is reached. RunLevelMatch wraps these calls for the command line and
 * turns the outcome into an exit status. The outcome is read from statics of GameManager, so
 * matches in one process share them.
 */
#include "app/HeadlessMatch.h"

#include <cstdio>

#include "foundation/panels/PanelStack.h"
#include "foundation/settings/GameSetting.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchTimeline.h"
#include "platform/core/World.h"
#include "platform/data/SceneBuilder.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Physics.h"
#include "platform/store/PreferenceStore.h"
#include "progression/levels/LevelMapParser.h"
#include "progression/levels/LevelMapSceneBuilder.h"
#include "progression/levels/LevelSetting.h"
#include "progression/levels/PlayScreenFlags.h"

namespace {
// These have to agree with the exit statuses that Usage lists.
constexpr int kExitWon = 0;
constexpr int kExitLost = 1;
constexpr int kExitCannotStart = 3;
}  // namespace

// Keeps a reference to the world, which must outlive this object.
HeadlessMatch::HeadlessMatch(engine::World& world)
    : world_(world),
      physics_(std::make_unique<engine::PhysicsWorld>(world)),
      navigation_(std::make_unique<engine::NavigationSystem>(world)) {}

HeadlessMatch::~HeadlessMatch() = default;

int HeadlessMatch::SceneForLevel(int level, int sceneCount) { return LevelSetting::SceneIndexFor(level, sceneCount); }

// Clears what an earlier match may have left in the shared input state and the policy, then loads
// scene 0, which both ways of loading build upon.
bool HeadlessMatch::StartUp(std::string& error) {
    engine::Input::Reset();
    policy_.Reset();
    frames_ = 0;
    if (world_.LoadSceneNow(0)) return true;
    error = "cannot load scene 0: " + world_.lastLoadError();
    return false;
}

// After the level's objects are built: finds the controller and runs the first frame, in
// which every component starts and the controller freezes the match.
bool HeadlessMatch::Started(const std::string& what, std::string& error) {
    // Found before Step, which hands the controller to the autoplay policy.
    match_ = engine::Handle<GameManager>(world_.FindObjectOfType<GameManager>());
    if (!match_) {
        error = what + " has no match controller";
        return false;
    }
    // Counts as a frame, so frames_ is already 1 when Play begins.
    Step();
    return true;
}

bool HeadlessMatch::Load(int level, std::string& error) {
    if (!StartUp(error)) return false;
    if (world_.sceneCount() < LevelSetting::kMinSceneCount) {
        error = "the scene list has " + std::to_string(world_.sceneCount()) + " scenes; a game needs at least " +
                std::to_string(LevelSetting::kMinSceneCount);
        return false;
    }
    // The level being played is the player's level: its tuning and looks follow it.
    LevelSetting::SetValue(level);
    const int scene = SceneForLevel(level, world_.sceneCount());
    if (!world_.LoadSceneNow(scene)) {
        error = "cannot load the scene of level " + std::to_string(level) + ": " + world_.lastLoadError();
        return false;
    }
    return Started("the scene of level " + std::to_string(level), error);
}

bool HeadlessMatch::LoadMap(std::string_view fileName, std::string_view mapText, std::string& error) {
    // Parsed before StartUp, so a faulty map is reported with the world still untouched. Unlike
    // Load, this path does not set the player's level.
    const LevelMapParse parsed = ParseLevelMap(fileName, mapText);
    if (!parsed.ok()) {
        error = parsed.error->ToString();
        return false;
    }
    if (!StartUp(error)) return false;
    const std::string scene = BuildLevelSceneJson(parsed.definition);
    std::vector<engine::GameObject*> roots;
    if (auto built = engine::data::BuildText(world_, fileName, scene, world_.currentSceneForNewObjects(), nullptr, roots)) {
        error = built->ToString();
        return false;
    }
    // The roots go live only after the whole scene has been built without error.
    for (engine::GameObject* root : roots) world_.BringLive(*root);
    return Started(std::string(fileName), error);
}

// Called once at the start of Play, to get past the freeze that the controller sets in the first
// frame.
void HeadlessMatch::Tap() {
    if (GameManager* m = match()) m->GameContinue();
    PanelStack::Get().PopPanel();
}

void HeadlessMatch::Step() {
    // Opens the input frame before events are fed, so that they belong to the step that follows.
    engine::Input::BeginFrame();
    if (autoplay_) {
        policy_.Feed(world_, match_.Get());
    } else if (world_.time().timeScale == 0) {
        // A player who otherwise stands still still taps away a teaching overlay.
        engine::Input::PointerDown({0, 0});
        engine::Input::PointerUp({0, 0});
    }
    world_.Step(kFrame);
    ++frames_;
}

GameManager* HeadlessMatch::match() const { return match_.Get(); }

MatchTimeline* HeadlessMatch::timeline() const {
    GameManager* m = match();
    return m ? m->timeline() : nullptr;
}

// Over means that the result has been shown, which can come later than the moment the match is
// decided.
bool HeadlessMatch::Over() const {
    const MatchTimeline* t = timeline();
    return t && t->Count(MatchEventKind::ResultShown) > 0;
}

// The limit counts frames since loading: with maxFrames 100 and the one frame from Started, at
// most 99 steps run here. If the limit ends the loop, over stays false while playerWon may already
// be true.
MatchOutcome HeadlessMatch::Play(int maxFrames) {
    Tap();
    while (!Over() && frames_ < maxFrames) Step();
    MatchOutcome outcome;
    outcome.over = Over();
    outcome.playerWon = GameManager::isWin;
    outcome.frames = frames_;
    return outcome;
}

// Sets a static flag that stays in place after the match, so later matches in the same process see
// it too.
void ForcePlayerSide(bool playerIsKiller) {
    PlayScreenFlags::IsAdsSelect =
        playerIsKiller ? PlayScreenFlags::kKillerSideChoice : PlayScreenFlags::kSurvivorSideChoice;
}

void UseFreshMemoryStores() {
    // Both stores are swapped before the resets below; a setting read between a reset and the swap
    // would pick up an old value again.
    engine::SetPreferenceStore(nullptr);
    engine::SetRecordStore(nullptr);
    // The settings kept as properties read the new stores on their next use.
    GameSetting::Reset();
    LevelSetting::Reset();
}

int RunLevelMatch(int level, std::uint32_t seed, bool autoplay, int maxFrames, std::optional<bool> playerIsKiller,
                  std::FILE* out) {
    // Has to be set before Load, which already runs the first frame of the match.
    if (playerIsKiller) ForcePlayerSide(*playerIsKiller);
    engine::World world(seed);
    int status = kExitCannotStart;
    {
        // Declared after the world and so destroyed before it, as the match refers to the world.
        HeadlessMatch match(world);
        match.SetAutoplay(autoplay);
        std::string error;
        if (!match.Load(level, error)) {
            std::fprintf(stderr, "nightchase: %s\n", error.c_str());
            return kExitCannotStart;
        }
        const MatchOutcome outcome = match.Play(maxFrames);
        if (MatchTimeline* timeline = match.timeline()) timeline->Print(out);
        // Four cases from two flags. A match that hits the frame limit after the win is decided,
        // but before it is shown, prints "win (not shown yet)".
        const char* result = !outcome.over ? (outcome.playerWon ? "win (not shown yet)" : "undecided")
                                           : (outcome.playerWon ? "win" : "defeat");
        std::fprintf(out, "result: %s after %d frames (survivors in play %d, escaped %d)\n", result, outcome.frames,
                     GameManager::LiveHumanSize, GameManager::GoOutHumanSize);
        std::fflush(out);
        // Judged by playerWon alone: an undecided match exits with 1 like a defeat, and a win not
        // yet shown exits with 0.
        status = outcome.playerWon ? kExitWon : kExitLost;
    }
    return status;
}
