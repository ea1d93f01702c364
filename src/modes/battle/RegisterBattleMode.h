#pragma once
// Registers the two-player battle mode: its scenes (the battle game scene and the battle result
// scene), its component types and their field loaders.
// Component types stay registered for the whole process; the scenes again after each reset.
void RegisterBattleMode();
// The component types alone (tests that build templates).
void RegisterBattleModeTypes();
