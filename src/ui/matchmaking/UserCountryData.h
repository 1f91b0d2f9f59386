#pragma once
// The player's name and country, kept across scene loads. Instance() spawns it from the
// template "Templates/UserCountryData" on first use.
//
// The country is looked up once per installation: the first run asks the endpoint of
// "Settings/country" (see CountryLookupSettings) through the HTTP client, polling it once a
// frame; an answer with a "loc=" line of a listed code sets the index. A failed, slow, huge
// or garbage answer, or an unlisted code, falls back to the device language.
#include <memory>
#include <string>
#include <vector>

#include "foundation/properties/MyProperty.h"
#include "platform/core/Component.h"
#include "platform/schedule/Routine.h"

class UserCountryData : public engine::Component {
public:
    static constexpr const char* kTemplate = "Templates/UserCountryData";

    static UserCountryData* Instance();

    // Flag sprites by country index: for the country picker, and for the slots, labels and
    // name panel. Empty lists are filled with the built-in flags.
    std::vector<std::string> CountrySprites1;
    std::vector<std::string> CountrySprites2;

    std::unique_ptr<IntProperty> CountryIndex;
    std::unique_ptr<StringProperty> CountryUserName;

    // Makes both observables (readable at once), then the lookup starts before the first frame.
    void Awake() override;
    void Start() override;

    engine::Routine ReadCountry();
    // Sets the index from the device language when the language is one of the table's.
    void ReadSystemLanguage();

    // The lookup (or the decision not to make one) is over.
    bool countryRead() const { return countryRead_; }
    // The sprite of `CountrySprites2` for a country index; empty for none.
    const std::string& SlotFlag(int index) const;
    // The country the player's flag shows: the stored one; before any is known, the device
    // language's, else the edition's own (China, or the United States), so that the player's
    // flag is never a blank box.
    int ShownCountry() const;

private:
    void StartLookup();
    bool countryRead_ = false;
};
