// The lottery's skins as the skin catalogue keeps them (its lottery list), the default list.
#include "progression/lottery/LotterySkins.h"

#include "platform/services/ServiceSlot.h"
#include "progression/models/SkinDataMgr.h"

namespace {

class SkinStoreLotterySkins final : public ILotterySkins {
public:
    int Count() const override { return static_cast<int>(List().size()); }
    bool Owned(int index) const override {
        const auto& list = List();
        // A position outside the list counts as owned: with 5 skins, both -1 and 5 give true. The
        // bounds come first, so the element is read only when it exists.
        return index < 0 || index >= static_cast<int>(list.size()) || list[static_cast<std::size_t>(index)].haveGot;
    }
    void Grant(int index) override {
        auto& list = SkinDataMgr::Instance()->skinStore.LuckySkinStore;
        // Leaving here for a bad position or an owned skin also skips the save below.
        if (index < 0 || index >= static_cast<int>(list.size()) || list[static_cast<std::size_t>(index)].haveGot) return;
        list[static_cast<std::size_t>(index)].haveGot = true;
        // Saved after the flag is set, so that the grant is part of what is saved.
        SkinDataMgr::Instance()->SaveSkinStoreInfo();
    }

private:
    // A reference, not a copy, so Count and Owned see the flags Grant has just changed.
    static const std::vector<SkinInfo>& List() { return SkinDataMgr::Instance()->skinStore.LuckySkinStore; }
};

using LotterySkinsSlot = engine::ServiceSlot<ILotterySkins, SkinStoreLotterySkins>;

}  // namespace

ILotterySkins& LotterySkins() { return LotterySkinsSlot::Get(); }
void SetLotterySkins(std::unique_ptr<ILotterySkins> skins) { LotterySkinsSlot::Set(std::move(skins)); }
