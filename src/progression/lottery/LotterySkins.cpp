/*
 * Asks Count and Owned afresh on each call, so a grant shows in the next result.
 */
#include "progression/lottery/LotterySkins.h"

std::vector<int> ILotterySkins::NotOwned() const {
    std::vector<int> free;
    for (int i = 0; i < Count(); ++i)
        if (!Owned(i)) free.push_back(i);
    return free;
}
