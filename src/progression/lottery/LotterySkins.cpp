#include "progression/lottery/LotterySkins.h"

#include "platform/services/ServiceSlot.h"

std::vector<int> ILotterySkins::NotOwned() const {
    std::vector<int> free;
    for (int i = 0; i < Count(); ++i)
        if (!Owned(i)) free.push_back(i);
    return free;
}

ILotterySkins& LotterySkins() { return engine::ServiceSlot<ILotterySkins, NoLotterySkins>::Get(); }
void SetLotterySkins(std::unique_ptr<ILotterySkins> skins) {
    engine::ServiceSlot<ILotterySkins, NoLotterySkins>::Set(std::move(skins));
}
