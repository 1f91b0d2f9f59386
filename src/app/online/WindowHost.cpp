// The online host in the window: the window plays the room's match as it plays any level,
// its own player holding the player's seat with the mouse and keys (or the autoplay), remote
// players the AI's survivor seats. The window's fixed step drives the room.
//
// The start: while the room fills, the matchmaking screen shows who has joined and the match
// is held. It starts when the seats are full or --wait seconds after the first join, as on a
// headless host; the host's own tap starts it at once when at least one remote player has
// joined (under --autoplay the finger is the policy's, and the room's rule alone starts it).
// The end: the room ends with the result (the clients get it); the result screen then does
// what it does after any match, and the window plays on offline. Nothing of the host's
// stops the room's match (no teaching overlay, no trial offer; the pause menu opens over the
// running match); leaving the room's level before the result (the search screen's close, the
// pause menu's restart or menu) lets its players go.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "app/CommandLine.h"
#include "app/online/OnlineMatch.h"
#include "app/online/Room.h"
#include "app/online/Rooms.h"
#include "app/online/WindowSession.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchPause.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ComponentTypes.h"
#include "platform/input/Input.h"
#include "platform/net/NetEndpoint.h"
#include "ui/common/CurrentLevel.h"
#include "ui/common/TapKeys.h"
#include "ui/matchmaking/CountryTable.h"
#include "ui/matchmaking/OnlineRoom.h"
#include "ui/matchmaking/UserCountryData.h"
#include "ui/matchmaking/UserName.h"
#include "ui/menu/SceneMainUI.h"
#include "ui/menu/TapToPlayUI.h"
#include "ui/panels/UIPanelManager.h"
#include "ui/tutorial/LevelGuide.h"
#include "ui/unlock/NewCharacterUI.h"

namespace {

using namespace online;
using Clock = std::chrono::steady_clock;

constexpr int kExitCannotStart = 3;
constexpr auto kResultLinger = std::chrono::milliseconds(300);
constexpr auto kLevelWait = std::chrono::seconds(10);  // a level whose match never appears is bad data

// The window's match as a room sees it: the level's controller once it is there.
class WindowRoomMatch final : public RoomMatch {
public:
    WindowRoomMatch(engine::World& world, HostsPlayer host) : world_(world), host_(std::move(host)) {}

    // The level's controller, once its scene has loaded; false before.
    bool Find() {
        if (!match_) match_ = world_.FindObjectOfType<GameManager>();
        return !match_.IsEmpty();
    }
    bool Lost() const { return match_.IsEmpty(); }

    const std::vector<HumanBase*>& Characters() const override {
        static const std::vector<HumanBase*> none;
        GameManager* m = match_.Get();
        return m ? m->humanBases : none;
    }
    MatchTimeline* Timeline() const override {
        GameManager* m = match_.Get();
        return m ? m->timeline() : nullptr;
    }
    // As the tap-to-play screen starts a match: the match runs and the screen goes.
    void Begin() override {
        if (GameManager* m = match_.Get()) m->GameContinue();
        UIPanelManager& stack = UIPanelManager::Instance();
        if (stack.TopName() == UIPanelType::TapToPlay) stack.PopPanel();
        TapToPlayUI::isListener = false;
    }
    std::optional<HostsPlayer> Host() const override { return host_; }

private:
    engine::World& world_;
    HostsPlayer host_;
    engine::Handle<GameManager> match_;
};

// The window's player as the room's other players see them: the name and flag of the
// matchmaking screen.
HostsPlayer WindowPlayer() {
    UserCountryData* me = UserCountryData::Instance();
    HostsPlayer player;
    if (me && me->CountryUserName) player.name = CutUserName(me->CountryUserName->Value());
    if (player.name.empty()) player.name = "Host";
    if (me) player.flag = std::string(CountryCodeOfIndex(me->ShownCountry()));
    return player;
}

std::vector<OnlineRoomPlayer> RoomPlayers(const Roster& roster) {
    std::vector<OnlineRoomPlayer> players;
    for (const SeatInfo& s : roster.seats)
        if (s.kind != SeatKind::Ai) players.push_back({s.name, s.flag, s.kind == SeatKind::HostPlayer, s.seat});
    return players;
}

class WindowHost final : public WindowSession {
public:
    // Without --level the host plays the player's own level, as the play button would.
    explicit WindowHost(const Options& options) : options_(options), host_(HostOptionsFrom(options)) {
        if (!options.level) host_.level = CurrentLevel();
    }
    ~WindowHost() override {
        if (room_ && !room_->over()) room_->Abandon("the window closed");
        room_.reset();
        Offline();
    }

    bool Start(engine::World& world, HeadlessMatch&, std::string& error) override;
    void Frame() override;
    void BeforeStep() override;
    void AfterStep() override;
    bool Finished() const override { return failed_; }
    int ExitStatus() const override { return kExitCannotStart; }

private:
    void LevelReady();
    void LeaveOutWhatWouldHoldTheRoom();
    void HoldTheStart();
    void StartMatch();
    void EndRoom();
    void CloseRoom(const std::string& why);
    void Offline();
    void WriteSeatLine(const std::string& line);

    const Options& options_;
    HostOptions host_;
    engine::World* world_ = nullptr;
    std::unique_ptr<WindowRoomMatch> served_;
    std::unique_ptr<Room> room_;  // until the room is over and its last words are out
    Clock::time_point levelAsked_, closeAt_;
    bool ready_ = false, failed_ = false;
};

bool WindowHost::Start(engine::World& world, HeadlessMatch&, std::string& error) {
    world_ = &world;
    auto endpoint = engine::net::Listen({host_.bind, host_.port}, kMaxSeats * 2, error);
    if (!endpoint) return false;
    PrintListening(host_, endpoint->LocalPort());
    served_ = std::make_unique<WindowRoomMatch>(world, WindowPlayer());
    room_ = std::make_unique<Room>(host_, 0, *served_, std::make_unique<MessageLink>(std::move(endpoint)));
    room_->onRoster = [](const Roster& roster) { online_room::SetPlayers(RoomPlayers(roster)); };
    room_->onSeatLine = [this](const std::string& line) { WriteSeatLine(line); };
    // The host's pause (Esc, P, the window losing the focus) would stop every player's
    // match: in a room it opens the menu over the match, which goes on.
    MatchPause::SetHoldsTheMatch(false);
    // The matchmaking screen comes up with the level: the host alone, until others join.
    online_room::SetPlayers({{served_->Host()->name, served_->Host()->flag, true}});
    // As the play button starts a level.
    if (SceneMainUI* menu = SceneMainUI::Instance()) menu->Hide();
    LoadCurrentLevel();
    levelAsked_ = Clock::now();
    return true;
}

void WindowHost::Frame() {
    if (!room_) return;
    if (!ready_) {
        if (served_->Find()) return LevelReady();
        if (Clock::now() - levelAsked_ > kLevelWait) {
            std::fprintf(stderr, "nightchase: the scene of level %d has no match controller: the room cannot play\n", host_.level);
            room_->Abandon("the level cannot be played");
            failed_ = true;
            room_.reset();
        }
        return;
    }
    room_->Service(0);
    if (room_->over()) {
        if (Clock::now() >= closeAt_) room_.reset();
        return;
    }
    if (served_->Lost() || SceneMainUI::IsShow) return CloseRoom("the host left the room's level before its result");
    if (room_->waiting() && room_->ShouldStart()) StartMatch();
}

void WindowHost::LevelReady() {
    ready_ = true;
    LeaveOutWhatWouldHoldTheRoom();
    online_room::SetPlayers(RoomPlayers(room_->MakeRoster()));
    engine::log::Writef("host: level %d is ready; the room takes players", host_.level);
}

// A teaching overlay pauses the whole game until the host's tap, and a character's trial
// holds the match behind its offer (and a video): in a room either would stop every
// player's match, so an online match teaches nothing and offers no trial.
void WindowHost::LeaveOutWhatWouldHoldTheRoom() {
    std::vector<LevelGuide*> guides;
    world_->FindObjectsOfType(guides);
    for (LevelGuide* guide : guides) {
        engine::log::Writef("host: the online match leaves out the level's guide %s", engine::ComponentTypeName(typeid(*guide)).c_str());
        world_->Destroy(&guide->gameObject());
    }
    // The offer is a screen kept for the run, hidden (so inactive) until it shows.
    for (const auto& object : world_->objects())
        if (auto* offer = object->GetComponent<NewCharacterUI>(); offer && offer->OfferFor(host_.level) >= 0) {
            offer->lastLoadLevel = host_.level;  // as if it had run for this level
            engine::log::Writef("host: the online match leaves out the character trial of level %d", host_.level);
        }
}

void WindowHost::BeforeStep() {
    if (!room_) return;
    if (room_->waiting()) return HoldTheStart();
    room_->BeforeStep();
}

// Before the room starts, the tap-to-play screen's tap does not start the match: the room
// does. The host's own tap starts it early once someone has joined.
void WindowHost::HoldTheStart() {
    TapToPlayUI::isListener = false;
    if (!ready_ || options_.autoplay) return;
    const bool tapped = (engine::Input::pointerPressedThisFrame() && !engine::Input::pointerClaimed()) || TapKeyPressed();
    if (!tapped || SceneMainUI::IsShow) return;
    if (room_->remotePlayers() == 0) {
        engine::log::Write("host: the tap waits: nobody has joined yet");
        return;
    }
    engine::log::Write("host: the host's tap starts the match");
    StartMatch();
}

void WindowHost::StartMatch() {
    online_room::SetStarted();
    room_->Start();
}

void WindowHost::AfterStep() {
    if (!room_ || !room_->playing()) return;
    room_->AfterStep();
    if (room_->over()) EndRoom();
}

// The result is shown: the clients hear it, and the window plays on without the room.
void WindowHost::EndRoom() {
    room_->Finish(false);
    closeAt_ = Clock::now() + kResultLinger;
    Offline();
    std::printf("host: the room is over; the window plays on offline\n");
    std::fflush(stdout);
}

void WindowHost::CloseRoom(const std::string& why) {
    room_->Abandon(why);
    room_.reset();
    Offline();
}

// The window's own rules again: the matchmaking screen is the simulated one, a pause stops
// the match.
void WindowHost::Offline() {
    online_room::Clear();
    MatchPause::SetHoldsTheMatch(true);
}

// The seat lines go into --timeline's file as they happen, before the match's own lines
// (written when its result shows), in the order a headless host prints them.
void WindowHost::WriteSeatLine(const std::string& line) {
    if (!options_.timeline) return;
    std::FILE* out = std::fopen(options_.timeline->c_str(), "a");
    bool written = out && std::fprintf(out, "%s\n", line.c_str()) > 0;
    if (out) written = std::fclose(out) == 0 && written;
    if (!written) std::fprintf(stderr, "nightchase: cannot write the timeline to %s: %s\n", options_.timeline->c_str(), std::strerror(errno));
}

}  // namespace

std::unique_ptr<WindowSession> MakeWindowHost(const Options& options) { return std::make_unique<WindowHost>(options); }
