/*
 * Runs the skin shop around one current selection: side, roster index, model and slot. OnEnter
 * prepares the panel and calls SelectModel, which changes the stage, the character's name and
 * buttons, and then the skin list through SkinRefresh. Slot tabs and the SkinPanelRefresh event
 * also end in SkinRefresh, so tabs, list and default-look marks are redrawn together. The list is
 * a fixed set of SkinShopItem children that SkinShow assigns anew at each refill.
 */
#include "ui/skins/SkinShopUI.h"

#include <string>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/models/ModelParameter.h"
#include "progression/models/SkinDataMgr.h"
#include "ui/skins/SkinIcons.h"
#include "progression/rosters/CharacterOwnership.h"
#include "progression/rosters/RosterCatalogue.h"
#include "progression/upgrades/Model_Upgrade.h"
#include "ui/common/Edition.h"
#include "ui/common/ScreenParts.h"
#include "ui/skins/SkinShopItem.h"
#include "ui/skins/ToggleBindModel.h"

namespace {
constexpr engine::Color kTabOn{0.98f, 0.62f, 0.12f, 1};
constexpr engine::Color kTabOff{0.22f, 0.24f, 0.34f, 1};
}  // namespace

void SkinShopUI::Init() {
    if (isinit_) return;
    isinit_ = true;
    CharacterOwnership::OwnFirstCharacters();
    // The skins' icons are painted once, here, and kept for the run.
    SkinIcons::Ensure(world(), SkinDataMgr::Instance()->skinStore);
    for (int t = 0; t < kSlotTabs; ++t) {
        // The tab's number is cast directly to SkinType, so the order of these children must match
        // the enum's values. The button reads model_ when pressed, so it acts on the character
        // selected at that time.
        const std::string path = "StroeToggles/" + std::to_string(t);
        tabs_.emplace_back(screen::Part<engine::ui::Image>(*this, path));
        screen::WireButton(*this, path, [this, t] { SkinRefresh(model_, static_cast<SkinType>(t)); });
    }
    if (engine::Transform* icons = transform().Find("LeftRolesIcon")) {
        for (engine::Transform* icon : icons->children()) {
            auto* bind = icon->gameObject().GetComponent<ToggleBindModel>();
            // Icons without a ToggleBindModel get neither a button nor a highlight. The button
            // keeps the side and index copied here, while SelectModel reads the component again
            // for the highlight.
            if (!bind) continue;
            roleIcons_.emplace_back(icon->gameObject().GetComponent<engine::ui::Image>());
            const bool killers = bind->killerSide;
            const int index = bind->index;
            screen::WireButton(*this, "LeftRolesIcon/" + icon->gameObject().name,
                               [this, killers, index] { SelectModel(killers, index); });
        }
    }
    if (engine::Transform* content = transform().Find("skinSlotContent"))
        for (engine::Transform* item : content->children())
            if (auto* shopItem = item->gameObject().GetComponent<SkinShopItem>()) items_.push_back(shopItem);
    initButton_ = screen::Child(*this, "SkinInit/SkinInitButton");
    initEquipped_ = screen::Child(*this, "SkinInit/EquippedText");
    roleName_ = screen::Part<engine::ui::Text>(*this, "Role/Selected");
    rolePrice_ = screen::Part<engine::ui::Text>(*this, "Role/BuyRole/value");
    selectButton_ = screen::Child(*this, "Role/SelectButton");
    selectedMark_ = screen::Child(*this, "Role/SelectedMark");
    buyRole_ = screen::Child(*this, "Role/BuyRole");
    screen::WireButton(*this, "SkinInit/SkinInitButton", [this] { OnSkinInitButtonClick(); });
    screen::WireButton(*this, "SkinInit/SkinInitTryButton", [this] { OnSkinInitTryButtonClick(); });
    screen::WireButton(*this, "Role/SelectButton", [this] { OnSelectButtonClick(); });
    screen::WireButton(*this, "Role/BuyRole", [this] { OnBuyRoleClick(); });
}

void SkinShopUI::OnEnter() {
    Init();
    // Show has to come before SelectModel, because SkinRefresh returns at once while the panel is
    // hidden. The data is reloaded before it too, so that the list is filled from the reloaded
    // store.
    Show();
    SkinDataMgr::Instance()->DataReload();
    // Guards against a second registration if the panel is entered again without OnExit; two would
    // refresh the list twice for each event.
    if (!listening_) {
        EventCenter::AddListener<ModelParameter*, SkinType>(GameEvents::SkinPanelRefresh, this, &SkinShopUI::OnPanelRefresh);
        listening_ = true;
    }
    // The slot is reset first because SelectModel refills the list for the current type_.
    type_ = SkinType::HeadSkin;
    SelectModel(false, CharacterOwnership::Chosen(false));
}

void SkinShopUI::OnExit() {
    if (listening_) {
        EventCenter::RemoveListener<ModelParameter*, SkinType>(GameEvents::SkinPanelRefresh, this, &SkinShopUI::OnPanelRefresh);
        listening_ = false;
    }
    // Ends a try-on while model_ still names the character, before the stage is left.
    if (model_) model_->PlayerSkinShow(ModelParameter::kInterfaceLayer);
    type_ = SkinType::HeadSkin;
    Hide();
    if (Model_Upgrade* stage = Model_Upgrade::Instance()) stage->Leave(this);
}

void SkinShopUI::SelectModel(bool killerSide, int index) {
    // The outgoing model drops its try-on before model_ is replaced; afterwards this panel no
    // longer has a pointer to it. The side and index are then set before SetPos and ModelShow,
    // which read them.
    if (model_) model_->PlayerSkinShow(ModelParameter::kInterfaceLayer);
    killerSide_ = killerSide;
    index_ = index;
    model_ = Model_Upgrade::Instance()->DisplayModel(killerSide, index);
    for (std::size_t i = 0; i < roleIcons_.size(); ++i) {
        engine::ui::Image* icon = roleIcons_[i].Get();
        auto* bind = icon ? icon->gameObject().GetComponent<ToggleBindModel>() : nullptr;
        if (icon && bind) icon->color = bind->killerSide == killerSide && bind->index == index ? kTabOn : kTabOff;
    }
    SetPos();
    ModelShow();
    SkinRefresh(model_, type_);
}

void SkinShopUI::SkinRefresh(ModelParameter* model, SkinType skinType) {
    // The event can arrive while the panel is hidden; the selection then stays as it was.
    if (!IsShown()) return;
    model_ = model;
    type_ = skinType;
    for (std::size_t t = 0; t < tabs_.size(); ++t)
        if (engine::ui::Image* tab = tabs_[t].Get()) tab->color = static_cast<int>(t) == static_cast<int>(skinType) ? kTabOn : kTabOff;
    SkinShow(model, skinType);
    // A missing model counts as wearing the default look, so the equipped mark is shown and the
    // reset button hidden.
    const bool namedSkin = model && !model->modelSkinInfo[static_cast<std::size_t>(skinType)].IsEmpty();
    screen::SetShown(initEquipped_.Get(), !namedSkin);
    screen::SetShown(initButton_.Get(), namedSkin);
}

// Hands out the items in order, the slot's own skins first and the lottery's after them, then
// hides the rest. Skins beyond the number of items are not listed: with 12 items, 10 fitting slot
// skins and 5 fitting lottery skins, only the first 2 of the lottery appear.
void SkinShopUI::SkinShow(ModelParameter* model, SkinType skinType) {
    SkinStore& store = SkinDataMgr::Instance()->skinStore;
    std::size_t next = 0;
    auto list = [&](std::vector<SkinInfo>& skins, bool anySlot) {
        for (SkinInfo& skin : skins) {
            if (next >= items_.size()) return;
            // The lottery list mixes slots, so its skins are filtered by their own skinType; a
            // slot's list is taken as belonging to that slot.
            const SkinType slot = anySlot ? skin.skinType : skinType;
            if (slot != skinType || !SkinDataMgr::SkinSuteJudge(model, skinType, skin)) continue;
            screen::SetShown(items_[next], true);
            // The item keeps this address inside the store's vector, so anything that resizes or
            // replaces that vector must be followed by a refill before the item is used again.
            items_[next++]->Init(model, skinType, &skin);
        }
    };
    list(store.ListOf(skinType), false);
    list(store.LuckySkinStore, true);
    for (std::size_t i = next; i < items_.size(); ++i) screen::SetShown(items_[i], false);
}

void SkinShopUI::ModelShow() {
    const auto& roster = RosterCatalogue::Instance()->Roster(killerSide_);
    // An index outside the roster leaves entry null, which gives an empty name and a price of 0.
    const ModelMessage* entry = index_ >= 0 && index_ < static_cast<int>(roster.size()) ? &roster[static_cast<std::size_t>(index_)] : nullptr;
    if (engine::ui::Text* name = roleName_.Get()) name->text = entry ? entry->Name(IsChineseEdition()) : "";
    if (engine::ui::Text* price = rolePrice_.Get()) price->text = std::to_string(entry ? entry->needMoney : 0);
    ButtonShow();
}

void SkinShopUI::ButtonShow() {
    // At most one of the three parts is visible: buy when not owned, select when owned but not
    // chosen, the mark when both hold.
    const bool owned = CharacterOwnership::IsOwned(killerSide_, index_);
    const bool chosen = CharacterOwnership::Chosen(killerSide_) == index_;
    screen::SetShown(buyRole_.Get(), !owned);
    screen::SetShown(selectButton_.Get(), owned && !chosen);
    screen::SetShown(selectedMark_.Get(), owned && chosen);
}

void SkinShopUI::SetPos() {
    if (Model_Upgrade* stage = Model_Upgrade::Instance()) stage->ShowAlone(killerSide_, index_, this);
}

void SkinShopUI::OnSelectButtonClick() {
    // A refused choice leaves the stage's index and the buttons unchanged.
    if (!CharacterOwnership::Choose(killerSide_, index_)) return;
    Model_Upgrade* stage = Model_Upgrade::Instance();
    (killerSide_ ? stage->killerIndex : stage->humanIndex).SetValue(index_);
    ButtonShow();
    SetPos();
}

void SkinShopUI::OnBuyRoleClick() {
    screen::Punch(buyRole_.Get());
    const auto& roster = RosterCatalogue::Instance()->Roster(killerSide_);
    if (index_ < 0 || index_ >= static_cast<int>(roster.size())) return;
    // Buying does not choose the character; ButtonShow only redraws the controls from the new
    // ownership.
    if (CharacterOwnership::TryBuy(killerSide_, index_, roster[static_cast<std::size_t>(index_)].needMoney)) ButtonShow();
}

void SkinShopUI::OnSkinInitTryButtonClick() {
    if (!model_) return;
    model_->SkinTry(type_, SkinInfo{});
    // Only the list is refilled: a try-on is no equip, and the default-look marks follow
    // modelSkinInfo.
    SkinShow(model_, type_);
}

void SkinShopUI::OnSkinInitButtonClick() {
    if (!model_) return;
    model_->PlayerSkinInit(model_->HaveGot(), ModelParameter::kInterfaceLayer, type_);
    // The equipped look itself was reset, so the marks must be redrawn along with the list.
    SkinRefresh(model_, type_);
}
