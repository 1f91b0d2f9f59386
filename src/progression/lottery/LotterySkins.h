#pragma once
// The skins only the lottery chest pays, as the lottery needs them: how many there are, which
// are owned, and granting one (which saves the skin catalogue). By default they are the skin
// catalogue's lottery list (SkinDataMgr); tests install lists of their own.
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

ILotterySkins& LotterySkins();
// Installs the list; nullptr restores the skin catalogue's.
void SetLotterySkins(std::unique_ptr<ILotterySkins> skins);
