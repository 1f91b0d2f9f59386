#pragma once
// The scene component types of the props and the hook (called by the combat registration).
void RegisterPropAndHookComponents();
