#pragma once
// AutoPlaySkill: the character skill that plays the player's notes by itself for a while.
// TRIGGERED_AUTO_PLAY is its switch: while it is set, player boxes are touched at the perfect
// line like the opponent's. The game controller's AutoPlay sets it and StopAutoPlay clears it.
class AutoPlaySkill {
public:
    static inline bool TRIGGERED_AUTO_PLAY = false;
};
