#pragma once
// Registers every screen component for the data files (the panel templates).
void RegisterScreenComponents();
