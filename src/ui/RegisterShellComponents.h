#pragma once
// Registers the tutorial, matchmaking, settings and popup components with the data loader.
void RegisterShellComponents();
