/*
 * Keeps one table of recipes, each pairing names with a function that draws a picture, and fills
 * the sprite library from it in either of two ways. GenerateBuiltinSprites runs every recipe at
 * once, while PaintBuiltinSpritesOnDemand installs a painter that runs one when the library lacks
 * a name. Both paths read the table through Recipes(), which builds it on first use, so they share
 * the same names and drawings.
 */
#include "platform/render/BuiltinSprites.h"

#include <functional>

#include "platform/render/SpriteArt.h"

namespace engine {

namespace {
constexpr int kFlagWidth = 96, kFlagHeight = 64;
constexpr int kPropSize = 128, kIconSize = 64;

// One drawing and the names it is added under (a few sprites answer to two names).
struct Recipe {
    std::vector<std::string> names;
    // Deferred, so that building the table or listing its names draws nothing; each call makes a
    // fresh image.
    std::function<Image()> draw;
};

std::vector<Recipe> MakeRecipes() {
    std::vector<Recipe> r = {
        {{"Prop/Epinephrine"}, [] { return art::EpinephrineIcon(kPropSize); }},
        {{"Prop/Shield"}, [] { return art::ShieldIcon(kPropSize); }},
        {{"Prop/Trap", "Prop/SetTrap"}, [] { return art::TrapIcon(kPropSize); }},
        {{"Prop/Radar"}, [] { return art::RadarIcon(kPropSize); }},
        {{"Prop/InvisibleCloak"}, [] { return art::InvisibleCloakIcon(kPropSize); }},
    };
    for (int i = 0; i < kCountryFlagCount; ++i) {
        // Flag 12 answers to "Flag/12" and to "Flag/" plus its code. The index is captured by
        // value because the drawing can run long after the loop variable is gone.
        r.push_back({{FlagSpriteName(i), std::string("Flag/") + art::FlagCode(i)},
                     [i] { return art::Flag(i, kFlagWidth, kFlagHeight); }});
    }
    const std::vector<Recipe> interface = {
        {{"UI/Button"}, [] { return art::Button(192, 80); }},
        {{"UI/ButtonRound"}, [] { return art::RoundButton(96); }},
        {{"UI/Panel"}, [] { return art::Panel(128); }},
        {{"UI/Ring"}, [] { return art::Ring(128, 14); }},
        {{"UI/Circle"}, [] { return art::Circle(128); }},
        {{"Joystick/Base", "Joystick/Ring"}, [] { return art::JoystickBase(256); }},
        {{"Joystick/Knob"}, [] { return art::JoystickKnob(128); }},
        {{"HUD/SurvivorAlive"}, [] { return art::SurvivorAlive(kIconSize); }},
        {{"HUD/SurvivorCaught"}, [] { return art::SurvivorCaught(kIconSize); }},
        {{"HUD/SwitchNeeded"}, [] { return art::SwitchNeeded(kIconSize); }},
        {{"HUD/SwitchDone"}, [] { return art::SwitchDone(kIconSize); }},
        {{"HUD/Exclamation"}, [] { return art::Exclamation(kIconSize); }},
        {{"HUD/Question"}, [] { return art::Question(kIconSize); }},
        {{"HUD/EdgeMarker"}, [] { return art::EdgeMarker(kIconSize); }},
        {{"Icon/Coin"}, [] { return art::Coin(kIconSize); }},
        {{"Icon/Gem"}, [] { return art::Gem(kIconSize); }},
        {{"Icon/Play"}, [] { return art::PlayIcon(kIconSize); }},
        {{"Icon/Gear"}, [] { return art::GearIcon(kIconSize); }},
        {{"Icon/Upgrade"}, [] { return art::UpgradeIcon(kIconSize); }},
        {{"Icon/Chest"}, [] { return art::ChestIcon(kIconSize); }},
        {{"Icon/Shirt"}, [] { return art::ShirtIcon(kIconSize); }},
        {{"Icon/Video"}, [] { return art::VideoIcon(kIconSize); }},
        {{"Icon/Hand"}, [] { return art::HandIcon(kIconSize); }},
        {{"Icon/Check"}, [] { return art::CheckIcon(kIconSize); }},
        {{"Icon/Cross"}, [] { return art::CrossIcon(kIconSize); }},
        {{"UI/Vignette"}, [] { return art::Vignette(128); }},
    };
    r.insert(r.end(), interface.begin(), interface.end());
    return r;
}

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = MakeRecipes();
    return recipes;
}
}  // namespace

std::string FlagSpriteName(int countryIndex) {
    // Index -1 or 24 gives an empty name rather than one that no recipe carries.
    if (countryIndex < 0 || countryIndex >= kCountryFlagCount) return {};
    return "Flag/" + std::to_string(countryIndex);
}

void GenerateBuiltinSprites() {
    SpriteLibrary& library = SpriteLibrary::Get();
    for (const Recipe& r : Recipes()) {
        Image image = r.draw();
        // The extra names get copies first, since the move below gives the pixels away. A sprite
        // with a single name skips this loop and is not copied here.
        for (std::size_t i = 1; i < r.names.size(); ++i) library.Add(r.names[i], image);
        library.Add(r.names.front(), std::move(image));
    }
}

void PaintBuiltinSpritesOnDemand() {
    SpriteLibrary::Get().SetPainter([](const std::string& name) { return DrawBuiltinSprite(name); });
}

const std::vector<std::string>& BuiltinSpriteNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Recipe& r : Recipes()) out.insert(out.end(), r.names.begin(), r.names.end());
        return out;
    }();
    return names;
}

Image DrawBuiltinSprite(std::string_view name) {
    // A linear search in which any name of a recipe matches. Looked up on demand, "Prop/Trap" and
    // "Prop/SetTrap" are each painted and stored as separate images.
    for (const Recipe& r : Recipes())
        for (const std::string& n : r.names)
            if (n == name) return r.draw();
    // SpriteLibrary::Find takes an empty image to mean an unknown name and stores nothing.
    return {};
}

}  // namespace engine
