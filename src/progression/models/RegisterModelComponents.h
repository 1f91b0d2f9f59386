#pragma once
// Registers the model components for data files.
void RegisterModelComponents();
