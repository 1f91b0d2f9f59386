#pragma once
// The simulated matchmaking screen, from level 4 on while the experiment Match_Feature is on:
// five slots fill one by one with the level's own characters, posed in a row in front of
// the camera, each with a player name and a flag. The player's slot carries the player's own
// name and country at once; the other four fill after 0.6, 1.2, 1.8 and 2.9 s (five slots,
// TotalTime 3: one interval each, and half a second more before the fourth opponent). EndTime
// later the characters go back, each gets a floating name label, and the first tap starts
// the match. While the screen is up the match is held (speed 0, no touch input).
//
// While an online room is set (OnlineRoom.h) the screen shows in every level, for that room:
// its real players fill the first slots at once, in seat order, each in its seat's
// character; the simulated names fill the rest one by one as above; a roster that changes
// while the screen is up changes the slots. No tap is taken: the screen gives way when the
// host starts the match, and a room that ends while it is up hands the screen back to the
// simulated search (or to the tap, where the simulated one does not show). It opens for a
// room on "Searching", or by itself once a level is loaded.
//
// Lives across scene loads: "Searching" is broadcast as the new level starts loading.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/schedule/Routine.h"
#include "platform/schedule/RoutineScheduler.h"
#include "ui/matchmaking/OnlineRoom.h"

namespace engine {
class GameObject;
class NavAgent;
class Transform;
class Random;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine
class HumanBase;
class SearchHuman;

class SearchingUI : public engine::Component {
public:
    static constexpr int kFromLevel = 4;
    static constexpr int kOpponents = 4;
    static constexpr float kFourthOpponentPause = 0.5f;
    static constexpr int kLoadFrames = 3;
    static constexpr const char* kTemplate = "ui/SearchingUI";
    static constexpr const char* kLabelTemplate = "ui/PlayerTopCanvas";

    std::string labelTemplate = kLabelTemplate;
    float TotalTime = 3;
    float EndTime = 0.5f;
    std::vector<std::string> nameList;
    std::vector<std::string> GameNames;
    std::vector<int> GameCountrys;
    std::vector<engine::Vector3> Eulers{{10, 200, 10}, {10, 210, 10}, {10, 220, 10}, {0, 200, 0}, {0, 210, 0}};

    engine::Handle<engine::GameObject> root, Humans;
    engine::Handle<engine::ui::Button> close;
    engine::Handle<engine::ui::Image> image;
    std::vector<engine::Handle<SearchHuman>> searchHumans;
    std::vector<engine::Handle<HumanBase>> humanBases;
    std::vector<engine::Vector3> humanBeginPos;
    std::vector<engine::Quaternion> humanBeginRot;
    std::vector<engine::Handle<engine::NavAgent>> humanNav;
    bool isinit = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ShowSearching();
    void SetSearchActive(bool flag);
    void ResetPlayer();
    // The screen is up (its background shown): the match is held.
    bool searching() const { return imageShown_; }
    // The labels spawned for the characters of the last screen.
    const std::vector<engine::Handle<engine::GameObject>>& labels() const { return labels_; }
    // The screen is up for an online room.
    bool online() const { return searching() && online_; }
    // The character (index into humanBases) standing in each slot.
    const std::vector<int>& slotCharacters() const { return slotCharacter_; }

private:
    void Init();
    void OnClose();
    void ShowMatchScreens(bool shown);
    engine::Routine Fill();
    void BeginFill();
    void BeginSimulatedSlots();
    void PoseOpponent(int slot, int opponent);
    int PlayerCharacter() const;
    void Finish();
    void CollectCharacters();
    const engine::Transform* MatchCamera() const;
    void PlaceSlots();
    void PoseIn(int slot, const std::string& name, int country, bool isme);
    void SpawnLabels();

    // ---- an online room's screen (SearchingRoom.cpp) ----
    void BeginRoomSlots();
    void ArriveInRoom(int slot);
    void OpenForRoom();
    bool FollowRoom();
    void FollowRoster();
    void DrawSimulatedNames(int slots);
    void ShowRoomSlots();
    void GiveWay();
    void LeaveRoom();

    engine::RoutineId fill_;
    bool imageShown_ = false;
    std::vector<engine::Handle<engine::GameObject>> labels_;
    std::vector<int> slotCharacter_;
    int playerSlot_ = -1;     // the simulated search's own slot
    std::vector<int> drawn_;  // the simulated opponents' names, as indices of nameList
    bool online_ = false, openedForRoom_ = false, slotsReady_ = false;
    std::vector<OnlineRoomPlayer> roster_;           // as the slots show it
    std::vector<char> arrived_;                      // the slot's simulated name has come
    std::vector<std::string> simulatedNames_;        // by slot
    std::vector<int> simulatedCountrys_;
};

// `count` distinct indices of 0 .. totalSize - 1: start with 0 .. count - 1; for each i from
// count on, draw r in 0 .. i - 1 and, when count >= r, put i in a random place of the list.
std::vector<int> GetXuShuiChi(int TotalSize, int count, engine::Random& random);
