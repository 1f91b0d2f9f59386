#pragma once
// Makes the interface shell's long-lived parts at start-up, after the main menu: the player's
// name and country (with the one country lookup), the hidden developer mode, the matchmaking
// screen, the consent view and the rating popup. Each keeps itself across scene loads.
namespace engine {
class World;
}

void StartShell(engine::World& world);
