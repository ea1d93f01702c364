#pragma once
// TwoBrakkanPlayResult: the record of a two-player battle play. It is a plain play record that
// always reports the battle mode, whatever mode was stored in it, so the progress systems count
// the play as a battle.
#include "gameplay/screens/PlayResult.h"

class TwoBrakkanPlayResult : public PlayResult {
public:
    GameMode GetGameMode() const override { return GameMode::TwoBrakkan; }
};
