/*
 * Keeps one owned flag per skin. Grant sets a flag and counts the call even when the skin was
 * owned already, and an index outside the list throws, a negative one too, since its cast makes it
 * huge.
 */
#pragma once
#include <vector>

#include "progression/lottery/LotterySkins.h"

// A lottery skin list of `count` skins, the first `owned` of them owned.
class FakeLotterySkins final : public ILotterySkins {
public:
    FakeLotterySkins(int count, int owned) : owned_(static_cast<std::size_t>(count), false) {
        for (int i = 0; i < owned && i < count; ++i) owned_[static_cast<std::size_t>(i)] = true;
    }
    int Count() const override { return static_cast<int>(owned_.size()); }
    bool Owned(int index) const override { return owned_.at(static_cast<std::size_t>(index)); }
    void Grant(int index) override {
        owned_.at(static_cast<std::size_t>(index)) = true;
        ++grants;
    }
    int grants = 0;

private:
    std::vector<bool> owned_;
};
