#pragma once
// The challenge plays' registrations: the challenge game scenes of the four play modes
// ("GameChallenge", "GameChallengeDownToUp", "GameChallengeShooting", "GameChallengeTarnwick")
// and the challenge result scene ("ChallengeGameResult"). Called by RegisterChallengeMode;
// registers once per process reset.
void RegisterChallengePlay();

class GameController;
// The parts every challenge game scene adds to its mode's game scene: the scene's challenge
// event handler and the live progress label.
void AddChallengePlayParts();
