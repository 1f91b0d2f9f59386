#include "ui/matchmaking/SearchingUI.h"

#include <algorithm>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "match/camera/CameraFllow.h"
#include "match/characters/HumanBase.h"
#include "match/characters/PlayerControl.h"
#include "match/controller/GameManager.h"
#include "match/input/InputManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/SDKInit.h"
#include "ui/common/CurrentLevel.h"
#include "ui/common/ScreenParts.h"
#include "ui/matchmaking/CountryTable.h"
#include "ui/matchmaking/PlayerTopCanvas.h"
#include "ui/matchmaking/SearchHuman.h"
#include "ui/matchmaking/UserCountryData.h"
#include "ui/menu/SceneMainUI.h"
#include "ui/menu/TapToPlayUI.h"
#include "ui/panels/UIPanelManager.h"

namespace {
// The row the characters stand in while the screen is up: in front of the match camera.
constexpr float kStageDistance = 7;
constexpr float kSlotSpacing = 1.7f;
constexpr float kFeetOnCard = 0.72f;  // down the card, above the name plate
// The posed characters stand on a plane above the walls, so that no wall hides them.
constexpr float kStageHeight = 2.2f;
}  // namespace

// Draws `count` different indexes in one pass: it starts with 0 to count - 1, then lets later
// indexes overwrite random places. Each index is offered once, so none repeats. When TotalSize is
// below `count` the result still has `count` entries, some of them past the end, so the caller has
// to wrap them.
std::vector<int> GetXuShuiChi(int TotalSize, int count, engine::Random& random) {
    std::vector<int> picked;
    for (int i = 0; i < count; ++i) picked.push_back(i);
    for (int i = count; i < TotalSize; ++i) {
        const int r = random.Range(0, i);
        if (count >= r) picked[random.Range(0, count)] = i;
    }
    return picked;
}

void SearchingUI::Awake() {
    world().MarkPersistent(&gameObject());
    EventCenter::AddListener(GameEvents::Searching, this, &SearchingUI::ShowSearching);
    Init();
}

void SearchingUI::OnDestroy() { EventCenter::RemoveListener(GameEvents::Searching, this, &SearchingUI::ShowSearching); }

// Awake and ShowSearching both call this; the flag keeps a second call from adding every card to
// searchHumans again. The order of the children under "root/Humans" sets the slot numbers.
void SearchingUI::Init() {
    if (isinit) return;
    isinit = true;
    root = screen::Child(*this, "root");
    Humans = screen::Child(*this, "root/Humans");
    image = gameObject().GetComponent<engine::ui::Image>();
    close = screen::WireButton(*this, "root/close", [this] { OnClose(); });
    if (!Humans.IsEmpty())
        for (engine::Transform* slot : Humans->transform().children()) {
            SearchHuman* human = slot->gameObject().GetComponent<SearchHuman>();
            if (!human) human = slot->gameObject().AddComponent<SearchHuman>();
            human->Init();
            searchHumans.emplace_back(human);
        }
    SetSearchActive(false);
}

void SearchingUI::SetSearchActive(bool flag) {
    screen::SetShown(root.Get(), flag);
    if (image) image->SetEnabled(flag);
    imageShown_ = flag;
    ShowMatchScreens(!flag);
}

// The HUD and the tap prompt wait behind the search screen, faded out rather than showing
// through it (their objects stay live, so their timers run on).
void SearchingUI::ShowMatchScreens(bool shown) {
    UIPanelManager& stack = UIPanelManager::Instance();
    for (const char* name : {UIPanelType::GamePanel, UIPanelType::TapToPlay}) {
        if (!stack.Contains(name)) continue;
        BasePanel* panel = stack.GetPanel(name);
        if (!panel) continue;
        auto* group = panel->gameObject().GetComponent<engine::ui::CanvasGroup>();
        if (!group) group = panel->gameObject().AddComponent<engine::ui::CanvasGroup>();
        group->alpha = shown ? 1.0f : 0.0f;
        group->blocksRaycasts = shown;
    }
}

void SearchingUI::ShowSearching() {
    // A room's screen shows in every level until its host starts the match.
    const bool room = online_room::Active();
    const bool hidden = room ? online_room::Started()
                             : CurrentLevel() < kFromLevel || SDKInit::Match_Feature().Value() == 0;
    if (hidden) {
        SetSearchActive(false);
        return;
    }
    Init();
    online_ = room;
    openedForRoom_ = room;
    slotsReady_ = false;
    SetSearchActive(true);
    for (const auto& slot : searchHumans)
        if (slot) slot->SetWaitState();
    TapToPlayUI::isListener = false;
    if (fill_.value != 0) StopRoutine(fill_);
    fill_ = StartRoutine(Fill());
}

void SearchingUI::Update() {
    if (!searching()) {
        OpenForRoom();
        return;
    }
    if (online_ && FollowRoom()) return;
    ShowMatchScreens(false);  // pushed after the search began, they wait behind it too
    GameManager::Speed = 0;
    InputManager::OpenTouch = false;
}

// Once the level has loaded: its characters collected, the slots placed, every slot empty.
void SearchingUI::BeginFill() {
    TapToPlayUI::isListener = false;
    CollectCharacters();
    PlaceSlots();
    const int slots = static_cast<int>(searchHumans.size());
    GameNames.assign(slots, "");
    GameCountrys.assign(slots, kNoCountry);
    slotCharacter_.resize(slots);
    for (int i = 0; i < slots; ++i) slotCharacter_[i] = i;
    slotsReady_ = true;
}

// The player's own character among humanBases; -1 when the level has none.
int SearchingUI::PlayerCharacter() const {
    int player = -1;
    for (int i = 0; i < static_cast<int>(humanBases.size()); ++i)
        if (dynamic_cast<PlayerControl*>(humanBases[i].Get())) player = i;
    return player;
}

// The characters go back to their places with their name labels over them.
void SearchingUI::Finish() {
    ResetPlayer();
    SetSearchActive(false);
    SpawnLabels();
    InputManager::OpenTouch = true;
}

// The slots fill one by one after the ones filled at once (the player's own; a room's real
// players): one interval each, half a second more before the fourth. A room's search then
// waits for its host; the simulated one ends EndTime later.
engine::Routine SearchingUI::Fill() {
    for (int i = 0; i < kLoadFrames; ++i) {
        TapToPlayUI::isListener = false;
        co_await engine::NextFrame();
    }
    BeginFill();
    const int slots = static_cast<int>(searchHumans.size());
    const float interval = slots > 0 ? TotalTime / static_cast<float>(slots) : 0;
    if (online_)
        BeginRoomSlots();
    else
        BeginSimulatedSlots();
    int opponent = 0;
    for (int slot = 0; slot < slots; ++slot) {
        if (online_ ? arrived_[slot] != 0 : slot == playerSlot_) continue;
        co_await engine::WaitSeconds(interval);
        if (opponent == kOpponents - 1) co_await engine::WaitSeconds(kFourthOpponentPause);
        if (online_)
            ArriveInRoom(slot);
        else
            PoseOpponent(slot, opponent);
        ++opponent;
    }
    if (!online_) {
        co_await engine::WaitSeconds(EndTime);
        Finish();
        TapToPlayUI::isListener = true;
    }
    fill_ = {};
}

// The player's own slot at once, and the opponents' names drawn.
void SearchingUI::BeginSimulatedSlots() {
    UserCountryData* me = UserCountryData::Instance();
    const int player = PlayerCharacter();
    playerSlot_ = player < static_cast<int>(searchHumans.size()) ? player : -1;
    if (playerSlot_ >= 0) PoseIn(playerSlot_, me->CountryUserName->Value(), me->ShownCountry(), true);
    drawn_ = GetXuShuiChi(static_cast<int>(nameList.size()), kOpponents, world().random());
}

void SearchingUI::PoseOpponent(int slot, int opponent) {
    const int pick = drawn_[opponent % kOpponents];
    const std::string name = nameList.empty() ? "Player" + std::to_string(slot + 1)
                                              : nameList[static_cast<std::size_t>(pick) % nameList.size()];
    const int flags = static_cast<int>(UserCountryData::Instance()->CountrySprites2.size());
    PoseIn(slot, name, flags > 0 ? world().random().Range(0, flags) : kNoCountry, false);
}

void SearchingUI::CollectCharacters() {
    humanBases.clear();
    humanBeginPos.clear();
    humanBeginRot.clear();
    humanNav.clear();
    std::vector<HumanBase*> found;
    world().FindObjectsOfType(found);
    // The camera stays where the level put it while its player is posed.
    if (CameraFllow* follow = world().FindObjectOfType<CameraFllow>()) follow->SetEnabled(false);
    // The four lists grow together, with an empty handle for a character without an agent, so
    // ResetPlayer can use one index for all of them. The agents are off while the characters are
    // posed, so they do not steer them away.
    for (HumanBase* human : found) {
        humanBases.emplace_back(human);
        humanBeginPos.push_back(human->transform().position());
        humanBeginRot.push_back(human->transform().rotation());
        engine::NavAgent* agent = human->gameObject().GetComponent<engine::NavAgent>();
        humanNav.emplace_back(agent);
        if (agent) agent->SetEnabled(false);
    }
}

// The camera that shows the match: the one that follows the player.
const engine::Transform* SearchingUI::MatchCamera() const {
    if (CameraFllow* follow = world().FindObjectOfType<CameraFllow>()) return &follow->transform();
    engine::Camera* camera = engine::Camera::main(world());
    return camera ? &camera->transform() : nullptr;
}

namespace {
// Where the ray through a screen point (pixels, bottom-left origin) meets the stage's plane
// at `height`; false when it runs level or upwards.
bool StagePointUnder(const engine::Camera& camera, engine::Vector2 screen, float height, engine::Vector3& out) {
    // Two points on the ray, at depths 1 and 10, give its slope. With near.y 10, far.y 4 and
    // height 2.2 the factor is 7.8 / 6 = 1.3, so the result may lie beyond the far point.
    const engine::Vector3 near = camera.ScreenToWorldPoint({screen.x, screen.y, 1});
    const engine::Vector3 far = camera.ScreenToWorldPoint({screen.x, screen.y, 10});
    const float drop = near.y - far.y;
    // The small limit also avoids dividing by almost zero. On false `out` is left as it was, which
    // PlaceSlots relies on.
    if (drop <= 1e-4f || near.y <= height) return false;
    out = near + (far - near) * ((near.y - height) / drop);
    return true;
}
}  // namespace

// Stands each slot's point behind its card, as the match camera sees it, above the walls (a
// row on the floor in front of the camera when the cards have not been laid out, headless).
void SearchingUI::PlaceSlots() {
    const engine::Transform* eye = MatchCamera();
    if (!eye) return;
    const engine::Camera* camera = eye->gameObject().GetComponent<engine::Camera>();
    engine::Vector3 ahead = eye->forward();
    // Dropping the tilt before normalising makes kStageDistance a distance along the floor. A
    // camera facing (0, 0, 1) gets (1, 0, 0) as its right.
    ahead.y = 0;
    ahead = ahead.Normalized();
    const engine::Vector3 right{ahead.z, 0, -ahead.x};
    engine::Vector3 centre = eye->position() + ahead * kStageDistance;
    centre.y = 0;  // on the floor
    const int slots = static_cast<int>(searchHumans.size());
    for (int i = 0; i < slots; ++i) {
        if (!searchHumans[i] || !searchHumans[i]->modelPoint) continue;
        // Centred on the row: with five slots the offsets run from -2 * 1.7 = -3.4 to 3.4. This
        // point stays in use when the card has no size or its ray misses the stage.
        engine::Vector3 point = centre + right * ((static_cast<float>(i) - (slots - 1) / 2.0f) * kSlotSpacing);
        auto* card = searchHumans[i]->gameObject().GetComponent<engine::ui::RectTransform>();
        if (camera && card && card->size().x > 0) {
            const engine::Vector2* c = card->ScreenCorners();  // top-left first, y down
            const engine::Vector2 feet{(c[0].x + c[1].x) / 2, c[0].y + (c[3].y - c[0].y) * kFeetOnCard};
            // The corners count y downwards and the camera upwards, hence the flip.
            StagePointUnder(*camera, engine::ScreenInfo::FlipY(feet), kStageHeight, point);
        }
        searchHumans[i]->modelPoint->transform().SetPosition(point + engine::Vector3{0, 0, SearchHuman::kStandBack});
    }
}

void SearchingUI::PoseIn(int slot, const std::string& name, int country, bool isme) {
    if (slot < 0 || slot >= static_cast<int>(searchHumans.size()) || !searchHumans[slot]) return;
    GameNames[slot] = name;
    GameCountrys[slot] = country;
    const int character = slot < static_cast<int>(slotCharacter_.size()) ? slotCharacter_[slot] : -1;
    engine::GameObject* human = character >= 0 && character < static_cast<int>(humanBases.size()) && humanBases[character]
                                    ? &humanBases[character]->gameObject()
                                    : nullptr;
    // The poses face a camera looking along +z; turn them with the match camera.
    engine::Vector3 euler = Eulers[static_cast<std::size_t>(slot) % Eulers.size()];
    if (const engine::Transform* camera = MatchCamera()) euler.y += camera->eulerAngles().y;
    searchHumans[slot]->SetHasState(name, UserCountryData::Instance()->SlotFlag(country), isme, human, euler);
}

// Safe to call before anything was collected, as the loop is then empty; characters destroyed
// since are skipped. Each one is moved before its agent is switched on, so the agent resumes from
// the restored place.
void SearchingUI::ResetPlayer() {
    for (std::size_t i = 0; i < humanBases.size(); ++i) {
        HumanBase* human = humanBases[i].Get();
        if (!human) continue;
        human->gameObject().layer = 0;
        human->transform().SetPosition(humanBeginPos[i]);
        human->transform().SetRotation(humanBeginRot[i]);
        if (humanNav[i]) humanNav[i]->SetEnabled(true);
    }
    // Comes after the loop because the camera is placed from the player's restored position.
    if (CameraFllow* follow = world().FindObjectOfType<CameraFllow>()) {
        follow->SetEnabled(true);
        if (PlayerControl* player = world().FindObjectOfType<PlayerControl>())
            follow->transform().SetPosition(player->transform().position() + follow->offset);
    }
}

void SearchingUI::SpawnLabels() {
    for (auto& label : labels_)
        if (label) world().Destroy(label.Get());
    labels_.clear();
    UserCountryData* me = UserCountryData::Instance();
    for (std::size_t slot = 0; slot < GameNames.size() && slot < slotCharacter_.size(); ++slot) {
        const int i = slotCharacter_[slot];
        if (i < 0 || i >= static_cast<int>(humanBases.size()) || !humanBases[i] || GameNames[slot].empty()) continue;
        engine::GameObject* label = world().Instantiate(labelTemplate, nullptr, {}, engine::Quaternion::Identity());
        if (!label) return;
        if (auto* top = label->GetComponent<PlayerTopCanvas>())
            top->Set(&humanBases[i]->gameObject(), GameNames[slot], me->SlotFlag(GameCountrys[slot]));
        labels_.emplace_back(label);
    }
}

void SearchingUI::OnClose() {
    if (fill_.value != 0) StopRoutine(fill_);
    fill_ = {};
    GameManager::Speed = 0;
    if (GameManager* match = world().FindObjectOfType<GameManager>()) match->GameStop();
    ResetPlayer();
    SetSearchActive(false);
    InputManager::OpenTouch = true;
    // Back to the menu: the match's own screens go with the search.
    UIPanelManager& stack = UIPanelManager::Instance();
    while (stack.TopName() == UIPanelType::TapToPlay || stack.TopName() == UIPanelType::GamePanel) stack.PopPanel();
    engine::log::Write("matchmaking: closed, back to the menu");
    SceneMainUI::ShowOnTab(SceneMainUI::kPlay, false);
    if (online_) {
        online_ = false;
        engine::log::Write("matchmaking: the player left the online room");
        online_room::Leave();
    }
}
