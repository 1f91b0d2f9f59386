#pragma once
// The skins only the lottery chest pays, as the lottery needs them: how many there are, which
// are owned, and granting one (which saves the skin catalogue). The skins' owner installs the
// real list; until then there are none, so the chest never pays a skin.
#include <memory>
#include <vector>

class ILotterySkins {
public:
    virtual ~ILotterySkins() = default;
    virtual int Count() const = 0;
    virtual bool Owned(int index) const = 0;
    // Marks the skin got and saves the catalogue; granting an owned skin changes nothing.
    virtual void Grant(int index) = 0;

    // The positions of the skins not owned yet, in list order.
    std::vector<int> NotOwned() const;
};

class NoLotterySkins final : public ILotterySkins {
public:
    int Count() const override { return 0; }
    bool Owned(int) const override { return true; }
    void Grant(int) override {}
};

ILotterySkins& LotterySkins();
// Installs the list; nullptr restores NoLotterySkins.
void SetLotterySkins(std::unique_ptr<ILotterySkins> skins);
