#pragma once
// The shooting mode's registrations: its component types with their field loaders (once per
// process) and its scenes (once per process reset; a second call before the next reset does
// nothing).
void RegisterShootingMode();
// The component types alone (tests that build templates).
void RegisterShootingTypes();
