#pragma once
// The challenge mode's registrations: the road-map screen (the "Challenge" sub-screen of mode
// select, or a scene of its own in the layout with a scene per mode), its component types with
// their field loaders, and the reset of the playing challenge. The Challenge mode's record is
// one of the built-in game mode records.
void RegisterChallengeMode();
void RegisterChallengeTypes();
// The process reset of the playing challenge and the road map's scroll.
void RegisterChallengeResets();
