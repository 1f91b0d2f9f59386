// The online client in the window: joins a host, loads the host's level as the window loads a
// level, shows the room on the matchmaking screen while it fills, then plays the player's seat.
// The player's character walks at once by the window's own stick (predicted, mended on each
// snapshot); the others are drawn a little behind the host; the host alone decides what
// happens, and its timeline lines, clock and result are shown as they arrive. A host that
// goes away, or refuses, sends the player back to the main menu with a notice.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "app/CommandLine.h"
#include "app/HeadlessMatch.h"
#include "app/online/Corrections.h"
#include "app/online/InputSender.h"
#include "app/online/LevelGround.h"
#include "app/online/MessageLink.h"
#include "app/online/OnlineMatch.h"
#include "app/online/OnlineNotice.h"
#include "app/online/OwnPrediction.h"
#include "app/online/PuppetDriver.h"
#include "app/online/SnapshotView.h"
#include "app/online/Stick.h"
#include "app/online/WindowSession.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchPuppet.h"
#include "match/input/InputManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/net/NetEndpoint.h"
#include "ui/common/CurrentLevel.h"
#include "ui/matchmaking/CountryTable.h"
#include "ui/matchmaking/OnlineRoom.h"
#include "ui/matchmaking/UserCountryData.h"
#include "ui/matchmaking/UserName.h"
#include "ui/menu/SceneMainUI.h"

namespace {

using namespace online;
using Clock = std::chrono::steady_clock;

constexpr engine::net::PeerId kHost = 1;  // a client's one peer
constexpr auto kConnectWait = std::chrono::seconds(5);
// The host sends 30 snapshots a second: this long without a word, and it is taken for gone
// (the transport's own time-out says so as well, a little later).
constexpr auto kHostSilence = std::chrono::seconds(3);
constexpr int kPeerTimeoutMs = 3000;
constexpr int kExitWon = 0, kExitLost = 1, kExitCannotWrite = 3;

// The player's deeds in the host's timeline lines, for the result screen's coins:
// "[t] catch: Bo by Ann", "[t] rescue: Bo by Ann" (a press counts itself as it is staged).
void CountDeed(std::string_view line, std::string_view me, GameDataCount& deeds) {
    const std::size_t start = line.find("] ");
    if (start == std::string_view::npos || me.empty()) return;
    const std::string_view event = line.substr(start + 2);
    const auto by = [&](std::string_view kind) {
        return event.starts_with(kind) && event.ends_with(me) && event.substr(0, event.size() - me.size()).ends_with(" by ");
    };
    if (by("catch: ")) ++deeds.killHuman;
    if (by("rescue: ")) ++deeds.helpHuman;
}

class WindowClient final : public WindowSession {
public:
    explicit WindowClient(const Options& options) : options_(options), client_(ClientOptionsOf(options)) {}
    // A window closed in the middle of the match still gives the player's level back.
    ~WindowClient() override {
        Close();
        GiveBackTheLevel();
    }

    bool Start(engine::World& world, HeadlessMatch& match, std::string& error) override;
    void Frame() override;
    void BeforeStep() override;
    void AfterStep() override {}
    bool KeepsTimeline() const override { return true; }
    bool Finished() const override { return finished_; }
    // A timeline that could not be written fails the run, as it does a match alone.
    int ExitStatus() const override { return timelineFailed_ ? kExitCannotWrite : exitStatus_; }

private:
    enum class Stage { Connecting, Greeting, Waiting, Playing, Result, Over };

    std::string Address() const { return client_.host + ":" + std::to_string(client_.port); }
    void Handle(const NetEvent& e, const std::optional<Message>& message);
    void On(const Welcome& w);
    void On(const Refused& r);
    void On(const Roster& r);
    void On(const Snapshot& s);
    void On(const Event& e);
    void On(const Result& r);
    void On(const Hello&) { ++link_->counts().malformed; }  // a host never greets
    void On(const Input&) { ++link_->counts().malformed; }
    void TakeTheLevel();
    void Reconcile(const CharacterState& mine, std::uint32_t acknowledged);
    void Leave(const std::string& why, const std::string& notice);
    void EndAfterTheResult();
    void Close();
    void GiveBackTheLevel();
    void WriteTimelineLine(const std::string& line);
    void Say(const char* format, const std::string& detail);

    const Options& options_;
    ClientOptions client_;
    engine::World* world_ = nullptr;
    std::unique_ptr<MessageLink> link_;
    Stage stage_ = Stage::Connecting;
    Clock::time_point connectDeadline_, lastHeard_;
    LevelGround ground_;
    OwnPrediction prediction_{nullptr};
    Corrections corrections_;
    InputSender sender_;
    SnapshotView view_;
    StepFilter snapshots_;
    PuppetDriver driver_;
    std::FILE* timeline_ = nullptr;
    std::string myName_;
    std::uint32_t step_ = 1;  // 0 is the step before any: nothing acknowledged yet
    std::uint16_t clockTenths_ = 0;
    int mySeat_ = -1;
    int savedLevel_ = 1;  // the player's own level, given back when the online match is over
    bool levelTaken_ = false;
    bool started_ = false, matchStarted_ = false, clockKnown_ = false;
    bool finished_ = false, timelineFailed_ = false;
    int exitStatus_ = kExitLost;
};

bool WindowClient::Start(engine::World& world, HeadlessMatch& match, std::string& error) {
    world_ = &world;
    savedLevel_ = CurrentLevel();
    if (client_.name.empty() || client_.flag.empty()) {
        if (UserCountryData* me = UserCountryData::Instance()) {
            if (client_.name.empty() && me->CountryUserName) client_.name = me->CountryUserName->Value();
            client_.flag = std::string(CountryCodeOfIndex(me->ShownCountry()));
        }
    }
    client_.name = CutUserName(client_.name);
    if (options_.timeline && !(timeline_ = std::fopen(options_.timeline->c_str(), "a"))) {
        error = "cannot write the timeline to " + *options_.timeline + ": " + std::strerror(errno);
        return false;
    }
    auto endpoint = engine::net::Connect({client_.host, client_.port}, error);
    if (!endpoint) return false;
    link_ = std::make_unique<MessageLink>(std::move(endpoint));
    ground_.SetNavigation(&match.navigation());
    prediction_.SetGround(&ground_);
    // The menu gives way at once: its play button would start a level of the player's own.
    if (SceneMainUI* menu = SceneMainUI::Instance()) menu->Hide();
    connectDeadline_ = Clock::now() + kConnectWait;
    Say("online: joining %s", Address() + " as " + client_.name);
    return true;
}

void WindowClient::Frame() {
    if (stage_ == Stage::Over) return;
    NetEvent e;
    std::optional<Message> m;
    while (stage_ != Stage::Over && link_->Poll(e, m, 0)) Handle(e, m);
    const auto now = Clock::now();
    if (stage_ == Stage::Connecting && now > connectDeadline_)
        return Leave("cannot reach the host at " + Address(), CannotReachText(Address()));
    if (stage_ == Stage::Playing && now - lastHeard_ > kHostSilence)
        return Leave("the host went away (silent for 3 s)", HostWentAwayText());
    TakeTheLevel();
    // The result screen's buttons go on to a level or to the menu: the online match is over.
    if (stage_ == Stage::Result && driver_.attached() && (!driver_.match() || SceneMainUI::IsShow)) EndAfterTheResult();
}

void WindowClient::Handle(const NetEvent& e, const std::optional<Message>& message) {
    if (e.type == NetEventType::Connected) {
        link_->endpoint().SetPeerTimeout(kHost, kPeerTimeoutMs);
        link_->Send(kHost, Hello{kProtocolVersion, client_.gameVersion, client_.name, client_.flag}, Delivery::Reliable);
        stage_ = Stage::Greeting;
        lastHeard_ = Clock::now();
        return;
    }
    if (e.type == NetEventType::Disconnected) {
        if (stage_ == Stage::Result) return;  // it closes after the result: nothing lost
        if (stage_ == Stage::Connecting) return Leave("cannot reach the host at " + Address(), CannotReachText(Address()));
        return Leave("the host went away (disconnected)", HostWentAwayText());
    }
    if (!message) return;
    lastHeard_ = Clock::now();
    std::visit([this](const auto& m) { On(m); }, *message);
}

void WindowClient::On(const Welcome& w) {
    if (stage_ != Stage::Greeting) return void(++link_->counts().malformed);
    mySeat_ = w.seat < kMaxSeats ? w.seat : -1;
    std::printf("client: joined room %u as seat %u: level %u, seed %u\n", w.room, w.seat, w.level, w.seed);
    std::fflush(stdout);
    engine::log::Writef("online: joined room %u as seat %u: level %u, seed %u", w.room, w.seat, w.level, w.seed);
    stage_ = Stage::Waiting;
    // The room is open (its players come with the roster), then the host's level is loaded as
    // the window loads a level; the player's own level comes back after.
    online_room::SetPlayers({});
    levelTaken_ = true;
    SetCurrentLevel(w.level);
    LoadCurrentLevel();
}

void WindowClient::On(const Refused& r) { Leave("the host refused: " + r.message, RefusedText(r.message)); }

void WindowClient::On(const Roster& r) {
    std::vector<OnlineRoomPlayer> players;
    std::string line = "online: roster:";
    for (const SeatInfo& s : r.seats) {
        const bool remote = s.kind == SeatKind::Remote;
        // A window host's own player is as remote as the others from here.
        driver_.SetSeatName(s.seat, s.name, s.kind != SeatKind::Ai);
        if (s.seat == mySeat_) myName_ = s.name;
        line += " " + s.name + (remote ? " (remote)" : s.kind == SeatKind::HostPlayer ? " (host)" : "");
        // The people of the room: remote players and a window host's own player.
        if (s.kind != SeatKind::Ai) players.push_back({s.name, s.flag, s.seat == mySeat_, s.seat});
    }
    online_room::SetPlayers(std::move(players));
    engine::log::Write(line);
}

void WindowClient::On(const Snapshot& s) {
    if (stage_ != Stage::Waiting && stage_ != Stage::Playing) return;
    if (!snapshots_.Accept(s.step)) return void(++link_->counts().outOfOrder);
    ++link_->counts().accepted;
    view_.Take(s);
    clockTenths_ = s.clockTenths;
    clockKnown_ = true;
    if (!started_) {
        started_ = true;
        stage_ = Stage::Playing;
        online_room::SetStarted();
        Say("online: the host started the match at its step %s", std::to_string(s.step));
    }
    // Unchanged fields are not sent: the host's last word on the own seat holds at this step too.
    if (view_.Known(mySeat_)) Reconcile(view_.Latest(mySeat_), s.lastInputStep);
}

void WindowClient::Reconcile(const CharacterState& mine, std::uint32_t acknowledged) {
    prediction_.SetSpeed(mine.speed / 100.0f);
    prediction_.SetAcceleration(LevelGround::Acceleration(driver_.match(), mine.flags & kKiller));
    const float correction = prediction_.Reconcile({mine.x / 100.0f, 0, mine.z / 100.0f}, acknowledged);
    if (correction >= 0) corrections_.Add(correction);
}

void WindowClient::On(const Event& e) {
    WriteTimelineLine(e.line);
    std::printf("%s\n", e.line.c_str());
    std::fflush(stdout);
    GameManager* match = driver_.match();
    if (!match) return;
    if (e.line.find("] door-open") != std::string::npos) match_puppet::OpenDoors(*match);
    constexpr std::string_view kPress = "] press: ";
    if (const std::size_t at = e.line.find(kPress); at != std::string::npos)
        if (HumanBase* presser = driver_.CharacterNamed(std::string_view(e.line).substr(at + kPress.size())))
            match_puppet::Press(*presser);
    CountDeed(e.line, myName_, match->gameDataCount);
}

void WindowClient::On(const Result& r) {
    if (stage_ == Stage::Result || stage_ == Stage::Over) return;
    const bool killer = mySeat_ >= 0 && (view_.Latest(mySeat_).flags & kKiller);
    const bool won = killer ? !r.survivorsWon : r.survivorsWon;
    exitStatus_ = won ? kExitWon : kExitLost;
    std::printf("online result: %s after %u steps\n", r.survivorsWon ? "the survivors win" : "the killer wins", r.step);
    std::printf("client: correction after reconciliation: %s\n", corrections_.Describe().c_str());
    const engine::net::NetStats stats = link_->endpoint().Stats();
    std::printf("client: datagrams %s; sent %llu bytes, received %llu bytes\n", link_->counts().Describe().c_str(),
                static_cast<unsigned long long>(stats.bytesSent), static_cast<unsigned long long>(stats.bytesReceived));
    std::fflush(stdout);
    engine::log::Writef("online: the host's result: %s, the player %s", r.survivorsWon ? "the survivors win" : "the killer wins",
                        won ? "won" : "lost");
    stage_ = Stage::Result;
    if (GameManager* match = driver_.match()) match_puppet::ShowResult(*match, won);
}

// The host's level has loaded (its match appears at the end of the frame that asked for it):
// it is puppeted from then on, and started as soon as the host has started.
void WindowClient::TakeTheLevel() {
    if (stage_ != Stage::Waiting && stage_ != Stage::Playing) return;
    if (!driver_.attached()) {
        GameManager* match = world_->FindObjectOfType<GameManager>();
        if (!match) return;
        driver_.Attach(*match, mySeat_);
    }
    if (started_ && !matchStarted_ && driver_.match()) {
        matchStarted_ = true;
        match_puppet::Start(*driver_.match());
    }
}

// One step of the window: the player's stick goes to the prediction and to the host, and
// every character is placed where the host's word puts it.
void WindowClient::BeforeStep() {
    if (stage_ != Stage::Playing && stage_ != Stage::Result) return;
    if (!matchStarted_ || !driver_.match()) return;
    if (stage_ == Stage::Playing) {
        const engine::Vector3 walk = InputManager::DeltaPos();
        const StepInput input = StickTowards(walk.x, walk.z);
        prediction_.Step(step_, input);
        if (sender_.Push(step_, input)) link_->Send(kHost, sender_.message(), Delivery::Unreliable);
        ++step_;
    }
    view_.Step();
    driver_.Place(view_, prediction_.known(), prediction_.position());
    if (clockKnown_) match_puppet::SetClock(clockTenths_ / 10.0f);
}

void WindowClient::Leave(const std::string& why, const std::string& notice) {
    Say("online: %s: back to the main menu", why);
    if (GameManager* match = driver_.match()) match->GameStop();
    driver_.Detach();
    GiveBackTheLevel();
    online_room::Clear();
    BackToMenuWithNotice(notice);
    Close();
}

// The player left the result screen (its buttons start a level): the run is over.
void WindowClient::EndAfterTheResult() {
    driver_.Detach();
    GiveBackTheLevel();
    online_room::Clear();  // after the level: the room's end is no step of the player's own either
    Say("online: the result screen was left, %s", exitStatus_ == kExitWon ? "won" : "lost");
    Close();
    finished_ = true;
}

void WindowClient::Close() {
    stage_ = Stage::Over;
    if (link_) {
        link_->endpoint().Disconnect(kHost);
        link_->endpoint().Flush();
    }
    if (timeline_) std::fclose(timeline_);
    timeline_ = nullptr;
}

void WindowClient::GiveBackTheLevel() {
    if (!levelTaken_) return;
    levelTaken_ = false;
    SetCurrentLevel(savedLevel_);
}

// Each line reaches the file as it arrives; a file that takes no more (a full disk) is said
// once and written no more.
void WindowClient::WriteTimelineLine(const std::string& line) {
    if (!timeline_) return;
    std::fprintf(timeline_, "%s\n", line.c_str());
    if (std::fflush(timeline_) == 0 && !std::ferror(timeline_)) return;
    std::fprintf(stderr, "nightchase: cannot write the timeline to %s: %s\n", options_.timeline->c_str(), std::strerror(errno));
    std::fclose(timeline_);
    timeline_ = nullptr;
    timelineFailed_ = true;
}

// A line for the log and for standard output (tests read either).
void WindowClient::Say(const char* format, const std::string& detail) {
    char line[300];
    std::snprintf(line, sizeof line, format, detail.c_str());
    engine::log::Write(line);
    std::printf("%s\n", line);
    std::fflush(stdout);
}

}  // namespace

std::unique_ptr<WindowSession> MakeWindowClient(const Options& options) { return std::make_unique<WindowClient>(options); }
