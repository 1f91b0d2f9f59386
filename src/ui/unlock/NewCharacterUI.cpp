/*
 * Offers a trial character at certain levels and applies it for the match after a rewarded video.
 * An event starts OnEnter, which clears the previous trial, picks an entry through OfferFor, puts
 * its model on the shared Model_Upgrade stage and holds the match. Update keeps the model shown
 * and the match held until OnExit releases the stage, unstacks its camera and resumes play.
 * `index` links these steps: it names the entry on display, which is also the one the try button
 * grants.
 */
#include "ui/unlock/NewCharacterUI.h"

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/KeyCatalogue.h"
#include "match/camera/CameraFllow.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchTimeline.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/RecordFields.h"
#include "platform/render/Camera.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/levels/PlayScreenFlags.h"
#include "progression/models/ModelParameter.h"
#include "progression/models/ModelsGroup.h"
#include "progression/rosters/CharacterOwnership.h"
#include "progression/rosters/RosterCatalogue.h"
#include "progression/upgrades/Model_Upgrade.h"
#include "ui/common/CurrentLevel.h"
#include "ui/common/Edition.h"
#include "ui/common/ScreenParts.h"
#include "ui/services/AdRequests.h"

namespace {
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kCloseDelay = 2.5f;
constexpr float kCloseGrowSeconds = 0.5f;
constexpr int kSurvivorTeam = 0;
}  // namespace

// The key-to-member table is built on the first call and reused for later entries.
bool ReadField(const engine::DataValue& v, CharacterData& out, engine::LoadContext& ctx) {
    static const engine::RecordFields<CharacterData> fields = engine::RecordFields<CharacterData>("trial character")
                                                                  .Field("fbMsg", &CharacterData::fbMsg)
                                                                  .Field("model", &CharacterData::model)
                                                                  .Field("ishuman", &CharacterData::ishuman)
                                                                  .Field("index", &CharacterData::index);
    return fields.Read(v, out, ctx);
}

// Levels 5, 9 and 13 give entries 0, 1 and 2, and 17 wraps to 0. Level 7 is two past the first,
// not a multiple of four, so it gives -1.
int NewCharacterUI::EntryForLevel(int level) {
    if (level < kFirstLevel || (level - kFirstLevel) % kEveryLevels != 0) return -1;
    return ((level - kFirstLevel) / kEveryLevels) % kOfferedEntries;
}

// Null for -1 and for an entry the data does not have, so a list shorter than the cycle just
// offers nothing at those levels.
const CharacterData* NewCharacterUI::Entry(int entry) const {
    if (entry < 0 || entry >= static_cast<int>(characterDatas.size())) return nullptr;
    return &characterDatas[static_cast<std::size_t>(entry)];
}

bool NewCharacterUI::IsBuy(int level) const {
    const CharacterData* data = Entry(EntryForLevel(level));
    // The ownership call takes the opposite flag to `ishuman`, hence the negation; ModelOf and
    // ShowTexts pass the side the same way. False also covers a level without an entry.
    return data && CharacterOwnership::IsOwned(!data->ishuman, data->index);
}

int NewCharacterUI::OfferFor(int level) const {
    const int entry = EntryForLevel(level);
    const CharacterData* data = Entry(entry);
    if (!data || IsBuy(level)) return -1;
    // A paid side keeps its character: the other side's offer is skipped for this level.
    const int side = PlayScreenFlags::IsAdsSelect;
    if (data->ishuman && side == PlayScreenFlags::kKillerSideChoice) return -1;
    if (!data->ishuman && side == PlayScreenFlags::kSurvivorSideChoice) return -1;
    return entry;
}

void NewCharacterUI::Awake() {
    InitUI();
    AddEvent();
}

NewCharacterUI::~NewCharacterUI() {
    // The event centre was given `this`, so the listener has to go before the object does. The
    // flag limits this to a popup that registered.
    if (listening_) EventCenter::RemoveListener(GameEvents::OpenNewCharacterUI, this, &NewCharacterUI::OnEnter);
}

// Called from both Awake and OnEnter, so the popup works whichever comes first; the flag keeps the
// buttons from being wired twice and a later call from hiding the popup.
void NewCharacterUI::InitUI() {
    if (isinit) return;
    isinit = true;
    closeObject_ = screen::Child(*this, "Card/closeBtn");
    tryObject_ = screen::Child(*this, "Card/TryItBtn");
    name_ = screen::Part<engine::ui::Text>(*this, "Card/CharacterName");
    skill_ = screen::Part<engine::ui::Text>(*this, "Card/SkillName");
    button_closeBtn = screen::WireButton(*this, "Card/closeBtn", [this] { OncloseBtnClicked(); });
    button_TryItBtn = screen::WireButton(*this, "Card/TryItBtn", [this] { OnTryItBtnClicked(); });
    screen::Pulse(tryObject_.Get(), kPulseScale, kPulseSeconds);
    Hide();
}

void NewCharacterUI::AddEvent() {
    if (listening_) return;
    listening_ = true;
    EventCenter::AddListener(GameEvents::OpenNewCharacterUI, this, &NewCharacterUI::OnEnter);
}

void NewCharacterUI::OnEnter() {
    InitUI();
    // A trial never outlasts its level.
    index = -1;
    // Cleared ahead of the early returns below, so the stored trial is reset even when this level
    // has already run or offers nothing.
    engine::Preferences().SetInt(PrefKeys::TryGetCharacter.name, -1);
    const int level = CurrentLevel();
    if (lastLoadLevel == level) return;
    // Recorded before the offer is worked out, so a level that shows nothing is used up as well.
    lastLoadLevel = level;
    const int entry = OfferFor(level);
    if (entry < 0) return;
    Show();
    ShowCharacterData(entry);
    HoldMatch();
    screen::SetShown(closeObject_.Get(), false);
    // The close button is held back for 2.5 seconds; the delayed call keeps a handle to it and not
    // to the popup.
    engine::Handle<engine::GameObject> close = closeObject_;
    Invoke(kCloseDelay, [close] {
        screen::SetShown(close.Get(), true);
        screen::PopIn(close.Get(), kCloseGrowSeconds);
    });
    engine::log::Writef("new character: level %d offers %s", level, characterDatas[static_cast<std::size_t>(entry)].model.c_str());
}

void NewCharacterUI::Update() {
    if (!IsShown()) return;
    // Usually returns early because the model is active; if something else switched it off, this
    // puts it back on stage.
    ShowCharacterData(index);
    // Checked each frame, because a video can become ready or stop being ready while the popup is
    // up.
    if (engine::ui::Button* tryIt = button_TryItBtn.Get()) tryIt->interactable = RewardedVideoIsReady();
    // Another popup of the same moment may close and resume the match under this one.
    if (GameManager::Speed > 0) HoldMatch();
}

ModelParameter* NewCharacterUI::ModelOf(const CharacterData& data) const {
    Model_Upgrade* stage = Model_Upgrade::Instance();
    return stage ? stage->DisplayModel(!data.ishuman, data.index) : nullptr;
}

// Sets `index` even for an invalid entry, so -1 leaves nothing to grant. When the model is already
// active the call stops there, which lets Update repeat it each frame without restarting the
// display.
void NewCharacterUI::ShowCharacterData(int entry) {
    index = entry;
    const CharacterData* data = Entry(entry);
    if (!data) return;
    ModelParameter* model = ModelOf(*data);
    if (model && model->gameObject().activeSelf()) return;
    CloseAllModel();
    ShowTexts(*data);
    if (!model) return;
    // The stage shows the model alone, turning, as the upgrade screen does; its camera draws
    // over the match camera while the popup is up (the menus' stack is not drawn in a level).
    Model_Upgrade* stage = Model_Upgrade::Instance();
    // The stage is not null here, because `model` was obtained from it. Passing `this` names the
    // popup as the stage's user, matched by Leave(this) in OnExit.
    stage->ShowAlone(!data->ishuman, data->index, this);
    StackStageCamera(true);
    model->PlayerSkinInit(false, ModelParameter::kInterfaceLayer, SkinType::None);
}

void NewCharacterUI::ShowTexts(const CharacterData& data) {
    const auto& roster = RosterCatalogue::Instance()->Roster(!data.ishuman);
    // `data.index` is a position in the roster of the character's side, not in characterDatas. Out
    // of range, the old texts stay.
    if (data.index < 0 || data.index >= static_cast<int>(roster.size())) return;
    const ModelMessage& message = roster[static_cast<std::size_t>(data.index)];
    const bool chinese = IsChineseEdition();
    if (engine::ui::Text* name = name_.Get()) name->text = message.Name(chinese);
    if (engine::ui::Text* skill = skill_.Get()) skill->text = message.SkillName(chinese);
}

void NewCharacterUI::StackStageCamera(bool over) {
    Model_Upgrade* stage = Model_Upgrade::Instance();
    engine::Camera* eye = stage ? stage->stageCamera() : nullptr;
    // In the level camera's stack: the start scene's camera is cleared by it.
    engine::Camera* match = CameraFllow::LevelCamera(world());
    // Does nothing when either camera is missing, so OnExit can call it unconditionally; the last
    // test keeps a camera from being stacked on itself.
    if (!eye || !match || match == eye) return;
    if (over)
        match->AddOverlay(*eye);
    else
        match->RemoveOverlay(*eye);
}

void NewCharacterUI::CloseAllModel() {
    if (Model_Upgrade* stage = Model_Upgrade::Instance()) stage->CloseAllModels();
}

// Looks the match up on each call instead of keeping a pointer, since this popup outlives the
// scene that holds the GameManager.
void NewCharacterUI::HoldMatch() {
    if (GameManager* match = world().FindObjectOfType<GameManager>()) match->GameStop();
}

void NewCharacterUI::OnTryItBtnClicked() {
    const CharacterData* data = Entry(index);
    if (!data) return;
    engine::Handle<NewCharacterUI> self(this);
    // A copy, because `index` may have changed by the time the video ends.
    const CharacterData granted = *data;
    ShowRewardedVideo(granted.fbMsg, [self, granted](bool watched) {
        NewCharacterUI* popup = self.Get();
        if (!popup || !watched) return;
        // The trial is applied before OnExit lets the match run again. An unfinished video changes
        // nothing and leaves the popup open.
        popup->GrantTrial(granted);
        popup->OnExit();
    });
}

// Applies the two sides differently: a human character replaces the player's model at once, while
// a killer is stored as a preference for the later reveal. OnEnter resets that preference to -1.
void NewCharacterUI::GrantTrial(const CharacterData& data) {
    if (ZombieShowTimer* reveal = world().FindObjectOfType<ZombieShowTimer>()) {
        // The two flags are written as opposites, so an earlier choice cannot leave both set.
        reveal->SetZombieIsNotPlayer = data.ishuman;
        reveal->SetZombieIsPlayer = !data.ishuman;
    }
    HumanBase* player = GameManager::Player();
    if (data.ishuman) {
        if (ModelsGroup* models = player ? player->gameObject().GetComponent<ModelsGroup>() : nullptr)
            models->SetModel(kSurvivorTeam, data.index);
    } else {
        // The player's model group reads it when the player is revealed as the killer.
        engine::Preferences().SetInt(PrefKeys::TryGetCharacter.name, data.index);
    }
    MatchTimeline::RecordInMatch(MatchEventKind::Trial, player, data.model.c_str());
}

void NewCharacterUI::OnExit() {
    // Read before Hide changes it. If the popup was not up, it was not holding the match, so
    // OnExit must not resume one that something else stopped.
    const bool wasShown = IsShown();
    Hide();
    if (Model_Upgrade* stage = Model_Upgrade::Instance()) stage->Leave(this);
    StackStageCamera(false);
    if (!wasShown) return;
    if (GameManager* match = world().FindObjectOfType<GameManager>()) match->GameContinue();
}
