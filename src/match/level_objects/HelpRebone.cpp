/*
 * Runs one rescue at the place of a fallen character. Update keeps the point on helpHuman and
 * passes the other characters to Track, which keeps the list of helpers and advances a shared
 * timer; when that ends, Finish revives the fallen one, broadcasts the rescue and returns the
 * object to the pool. Because the object is reused, Awake does the wiring once, OnEnable resets
 * the timers and OnDisable frees the helpers. Each helper's helpTarget names the character being
 * rescued, which keeps a helper to one rescue at a time.
 */
#include "match/level_objects/HelpRebone.h"

#include <algorithm>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "match/camera/CameraFllow.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchPuppet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/ObjectPool.h"
#include "platform/render/ScreenInfo.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/schedule/Tweens.h"

namespace {
constexpr float kMarkerPulseScale = 1.2f;
constexpr float kMarkerPulseSeconds = 0.5f;
constexpr float kRayLift = 0.1f;
}  // namespace

void HelpRebone::Awake() {
    helpHumans.reserve(8);
    if (engine::Transform* root = transform().Find("panelRoot")) {
        panelRoot = &root->gameObject();
        // The pulse grows the marker from the size it was made at: a marker scaled to one
        // would be the whole 10 m plane, a slab over the level.
        engine::DoScale(*root, root->localScale() * kMarkerPulseScale, kMarkerPulseSeconds)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    pss.clear();
    std::vector<engine::ParticleSystem*> systems;
    gameObject().GetComponentsInChildren<engine::ParticleSystem>(systems, true);
    // The point's own object is left out: ShowSparkle would otherwise switch off the whole point
    // along with the sparkle.
    for (engine::ParticleSystem* p : systems)
        if (&p->gameObject() != &gameObject()) pss.push_back(&p->gameObject());
}

void HelpRebone::OnEnable() {
    // Rebuilt on every use, since a pooled point comes back with its timer finished; a changed
    // helpTime takes effect here.
    timer = MyTimer(helpTime);
    effectTimer = MyTimer(EffectSeconds);
    finished_ = false;
    // A pooled rescue point comes back for every catch: the scene is searched only when the
    // match or the camera it knew is gone (a search walks every object of a crowded level).
    if (!match_) match_ = world().FindObjectOfType<GameManager>();
    if (!camera_) camera_ = world().FindObjectOfType<CameraFllow>();
    HumanBase* player = GameManager::Player();
    if (panelRoot) panelRoot->SetActive(player && player->IsHuman());
}

void HelpRebone::OnDisable() {
    // Covers a point switched off in mid-rescue. Helpers that kept their helpTarget would be
    // passed over by other rescue points.
    for (HumanBase* h : helpHumans)
        if (h) h->helpTarget.Reset();
    helpHumans.clear();
}

// Only the picture shows the marker: a run that draws nothing leaves it as it is.
void HelpRebone::FacePanelToCamera() {
    if (!panelRoot || !panelRoot->activeSelf() || !engine::ScreenInfo::drawn()) return;
    CameraFllow* camera = camera_.Get();
    if (!camera) return;
    engine::Transform& marker = panelRoot->transform();
    marker.LookAt(camera->transform().position(), engine::Vector3::Up());
    // Only the tilt from LookAt is kept; the other two angles are fixed.
    marker.SetLocalEulerAngles(engine::Vector3(marker.localEulerAngles().x, 90, 0));
}

bool HelpRebone::CanReach(const HumanBase& human) const {
    if (human.IsDead) return false;
    engine::Vector3 from = transform().position() + engine::Vector3(0, kRayLift, 0);
    engine::Vector3 to = human.transform().position();
    float distance = engine::Vector3::Distance(transform().position(), to);
    if (distance > radio) return false;
    engine::RaycastHit hit;
    static const engine::LayerMask wall = engine::MaskOf({"Wall"});
    // The ray is no longer than the way to the character, so a wall behind them does not block the
    // rescue.
    return !engine::physics::Raycast(from, to - from, hit, engine::Vector3::Distance(from, to), wall);
}

// Called for each candidate every frame, so joining and leaving need no events. With a helpTime of
// 3, two helpers of speed 1 each add their own share and finish in 1.5 s.
void HelpRebone::Track(HumanBase* human, bool inReach) {
    auto it = std::find(helpHumans.begin(), helpHumans.end(), human);
    if (inReach) {
        if (it == helpHumans.end()) {
            human->helpTarget = helpHuman;
            helpHumans.push_back(human);
        }
        // Several rescuers add up.
        timer.OnUpdate(GameManager::DeltaTime() * human->p_Para.Help_BaseSpeed);
        // Restarted in every frame of progress, so the sparkle outlasts the last helper by 0.4 s.
        effectTimer.ReStart();
    } else if (it != helpHumans.end()) {
        human->helpTarget.Reset();
        helpHumans.erase(it);
    }
}

void HelpRebone::ShowSparkle(bool visible) {
    for (engine::GameObject* p : pss)
        if (p->activeSelf() != visible) p->SetActive(visible);
}

void HelpRebone::Update() {
    if (finished_ || match_puppet::Active()) return;
    FacePanelToCamera();
    if (!helpHuman) return;
    transform().SetPosition(helpHuman->transform().position());
    if (GameManager* match = match_.Get()) {
        for (HumanBase* h : match->humanBases) {
            if (!h || h == helpHuman) continue;
            if (h->IsZombie()) {  // one who turned killer while helping helps no more
                Track(h, false);
                continue;
            }
            HumanBase* busyWith = h->helpTarget.Get();
            // Someone already helping another character is skipped, so the first point to claim a
            // helper keeps them until they leave its reach.
            if (busyWith && busyWith != helpHuman) continue;
            Track(h, CanReach(*h));
        }
    }
    effectTimer.OnUpdate(GameManager::DeltaTime());
    ShowSparkle(!effectTimer.IsFinish);
    if (timer.IsFinish) Finish();
}

void HelpRebone::Finish() {
    // Stops Update from finishing the same rescue again; OnEnable clears it at the next use.
    finished_ = true;
    HumanBase* rescued = helpHuman;
    // The credit goes to the helper who joined first, unless the player is among them.
    HumanBase* rescuer = helpHumans.empty() ? nullptr : helpHumans.front();
    for (HumanBase* h : helpHumans)
        if (h->IsMe()) rescuer = h;
    // Helpers are released before the revival and the broadcast, so that listeners already find
    // them free.
    for (HumanBase* h : helpHumans) h->helpTarget.Reset();
    helpHumans.clear();
    rescued->PlayerRebone();
    EventCenter::Broadcast<HumanBase*, HumanBase*>(GameEvents::PlayerRebone, rescued, rescuer);
    // Cleared before pooling, so that a reused point does nothing in Update until it is given a
    // new character.
    helpHuman = nullptr;
    world().pool().Return(&gameObject());
}
