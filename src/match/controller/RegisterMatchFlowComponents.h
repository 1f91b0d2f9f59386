#pragma once
// Registers the match-flow component types (controller, reveal, switches, doors, rescue
// points, pickups, start points) for data files. Call once at start-up.
void RegisterMatchFlowComponents();
