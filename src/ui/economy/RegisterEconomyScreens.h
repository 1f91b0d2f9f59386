#pragma once
// Registers the shop, lottery and achievement screens and their parts for the data files.
void RegisterEconomyScreens();
