#pragma once
// The simulated matchmaking screen, from level 4 on while the experiment Match_Feature is on:
// five slots fill one by one with the level's own characters, posed in a row in front of
// the camera, each with a player name and a flag. The player's slot carries the player's own
// name and country at once; the other four fill after 0.6, 1.2, 1.8 and 2.9 s (five slots,
// TotalTime 3: one interval each, and half a second more before the fourth opponent). EndTime
// later the characters go back, each gets a floating name label, and the first tap starts
// the match. While the screen is up the match is held (speed 0, no touch input).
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

private:
    void Init();
    void OnClose();
    void ShowMatchScreens(bool shown);
    engine::Routine Fill();
    void CollectCharacters();
    const engine::Transform* MatchCamera() const;
    void PlaceSlots();
    void PoseIn(int slot, const std::string& name, int country, bool isme);
    void SpawnLabels();

    engine::RoutineId fill_;
    bool imageShown_ = false;
    std::vector<engine::Handle<engine::GameObject>> labels_;
};

// `count` distinct indices of 0 .. totalSize - 1: start with 0 .. count - 1; for each i from
// count on, draw r in 0 .. i - 1 and, when count >= r, put i in a random place of the list.
std::vector<int> GetXuShuiChi(int TotalSize, int count, engine::Random& random);
