// The matchmaking screen for an online room: the room's real players in the first slots, the
// simulated names after them, and no tap: the host decides when the match starts.
#include <algorithm>

#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "match/input/InputManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "ui/matchmaking/CountryTable.h"
#include "ui/matchmaking/RoomSlots.h"
#include "ui/matchmaking/SearchHuman.h"
#include "ui/matchmaking/SearchingUI.h"
#include "ui/matchmaking/UserCountryData.h"
#include "ui/menu/TapToPlayUI.h"
#include "ui/panels/UIPanelManager.h"

// A room set while a level is up opens the screen even when nothing broadcast "Searching"
// (a session that loads its level itself).
void SearchingUI::OpenForRoom() {
    if (!online_room::Active()) {
        openedForRoom_ = false;
        return;
    }
    if (openedForRoom_ || online_room::Started() || !world().FindObjectOfType<GameManager>()) return;
    ShowSearching();
}

// The level has loaded: the real players take their slots at once, the others wait.
void SearchingUI::BeginRoomSlots() {
    const int slots = static_cast<int>(searchHumans.size());
    DrawSimulatedNames(slots);
    arrived_.assign(slots, 0);
    roster_.clear();
    FollowRoster();
}

// A slot's simulated name comes, unless a real player holds the slot.
void SearchingUI::ArriveInRoom(int slot) {
    arrived_[slot] = 1;
    ShowRoomSlots();
}

// One simulated name and flag for each slot, distinct names, drawn as the simulated search
// draws them: a slot a real player leaves shows its own.
void SearchingUI::DrawSimulatedNames(int slots) {
    const int names = static_cast<int>(nameList.size());
    const std::vector<int> drawn = GetXuShuiChi(names, std::min(slots, names), world().random());
    const int flags = static_cast<int>(UserCountryData::Instance()->CountrySprites2.size());
    simulatedNames_.assign(slots, "");
    simulatedCountrys_.assign(slots, kNoCountry);
    for (int slot = 0; slot < slots; ++slot) {
        simulatedNames_[slot] = slot < static_cast<int>(drawn.size()) ? nameList[drawn[slot]]
                                                                      : "Player" + std::to_string(slot + 1);
        simulatedCountrys_[slot] = flags > 0 ? world().random().Range(0, flags) : kNoCountry;
    }
}

// Once a frame while the room's screen is up; true when the screen is no longer the room's.
bool SearchingUI::FollowRoom() {
    if (online_room::Started()) {
        GiveWay();
        return true;
    }
    if (!online_room::Active()) {
        LeaveRoom();
        return true;
    }
    if (slotsReady_ && roster_ != online_room::Players()) FollowRoster();
    return false;
}

// Takes the room's roster into the slots: a player who came is logged with the slot, a slot
// whose player left shows its simulated name again at once.
void SearchingUI::FollowRoster() {
    const int slots = static_cast<int>(searchHumans.size());
    const std::vector<OnlineRoomPlayer> before = std::move(roster_);
    roster_ = online_room::Players();
    const int real = std::min(slots, static_cast<int>(roster_.size()));
    for (int slot = 0; slot < std::min(slots, static_cast<int>(before.size())); ++slot) arrived_[slot] = 1;
    for (int slot = 0; slot < real; ++slot) {
        arrived_[slot] = 1;
        if (slot >= static_cast<int>(before.size()) || before[slot] != roster_[slot])
            engine::log::Write(RealSlotLine(slot + 1, roster_[slot]));
    }
    for (int slot = real; slot < std::min(slots, static_cast<int>(before.size())); ++slot)
        engine::log::Write("matchmaking: slot " + std::to_string(slot + 1) + ": back to " + simulatedNames_[slot] +
                           " (simulated)");
    CharactersForSlots(roster_, slots, static_cast<int>(humanBases.size()), PlayerCharacter(), slotCharacter_);
    ShowRoomSlots();
}

// Every slot as the room and the fill stand: the characters first back to their places, then
// each shown slot poses its own.
void SearchingUI::ShowRoomSlots() {
    for (std::size_t i = 0; i < humanBases.size(); ++i)
        if (HumanBase* human = humanBases[i].Get()) {
            human->transform().SetPosition(humanBeginPos[i]);
            human->transform().SetRotation(humanBeginRot[i]);
        }
    const int ownCountry = UserCountryData::Instance()->ShownCountry();
    for (int slot = 0; slot < static_cast<int>(searchHumans.size()); ++slot) {
        if (slot < static_cast<int>(roster_.size())) {
            const OnlineRoomPlayer& player = roster_[slot];
            PoseIn(slot, RoomPlayerName(player, slot + 1), RoomPlayerCountry(player, ownCountry), player.isMe);
        } else if (arrived_[slot]) {
            PoseIn(slot, simulatedNames_[slot], simulatedCountrys_[slot], false);
        } else {
            GameNames[slot].clear();
            GameCountrys[slot] = kNoCountry;
            if (searchHumans[slot]) searchHumans[slot]->SetWaitState();
        }
    }
}

// The host started the match: every slot shows its occupant, the characters go back with
// their labels, and the tap prompt goes (no tap is wanted: the host started the match).
void SearchingUI::GiveWay() {
    if (fill_.value != 0) StopRoutine(fill_);
    fill_ = {};
    if (!slotsReady_) {
        BeginFill();
        BeginRoomSlots();
    }
    std::fill(arrived_.begin(), arrived_.end(), 1);
    ShowRoomSlots();
    online_ = false;
    engine::log::Write("matchmaking: the host started the match: the screen gives way");
    Finish();
    UIPanelManager& stack = UIPanelManager::Instance();
    if (stack.TopName() == UIPanelType::TapToPlay) stack.PopPanel();
    TapToPlayUI::isListener = false;
}

// The room ended while its screen was up: the search goes on as it does without a room (or
// the screen goes, where the simulated one does not show, and the tap starts the match).
void SearchingUI::LeaveRoom() {
    if (fill_.value != 0) StopRoutine(fill_);
    fill_ = {};
    online_ = false;
    openedForRoom_ = false;
    engine::log::Write("matchmaking: the online room is gone: the screen is the simulated one again");
    ResetPlayer();
    ShowSearching();
    if (searching()) return;
    InputManager::OpenTouch = true;
    TapToPlayUI::isListener = true;
}
