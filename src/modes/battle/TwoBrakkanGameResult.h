#pragma once
// TwoBrakkanGameResult: the battle result panel. Show logs both sides' figures, offers replay
// (or, while the song is still locked in the battle mode, unlocking it by a rewarded ad and
// replaying), plays the cheering when somebody won, and starts the reveal: the winner line,
// then the first side's figures, then the second's, then the buttons, animTime apart, each
// with a click. The loser's icon is grey; on a draw both stay white.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UI.h"
#include "gameplay/BattleScorePair.h"

class GameResultSceneController;

class TwoBrakkanGameResult : public engine::Component {
public:
    static constexpr const char* CHEERING_SOUND = "cheeringppl";
    static constexpr const char* CLICK_SOUND = "clickText";
    // One side's figures: "Score", "Perfect", "Good", "Cool", "Bad" and "Miss", each with its value.
    static constexpr const char* INFORMATION_FORMAT = "{0}: {1}\n{2}: {3}\n{4}: {5}\n{6}: {7}\n{8}: {9}\n{10}: {11}\n";
    static constexpr engine::Color LOSER_TINT{0.5f, 0.5f, 0.5f, 1.0f};

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> firstPlayerContainer;
    engine::Ref<engine::GameObject> secondPlayerContainer;
    engine::Ref<engine::GameObject> buttonContainer;
    engine::Ref<engine::Text> firstPlayerGameInformation;
    engine::Ref<engine::Text> secondPlayerGameInformation;
    engine::Ref<engine::Text> gameResult;
    engine::Ref<engine::Text> txtFirstPlayerTag;
    engine::Ref<engine::Text> txtSecondPlayerTag;
    engine::Ref<engine::Image> firstPlayerIcon;
    engine::Ref<engine::Image> secondPlayerIcon;
    engine::Ref<engine::Button> btnReplay;
    engine::Ref<engine::Button> btnUnlockAndReplay;
    // Seconds between the reveal's steps.
    float animTime = 0.5f;
    // The result scene's controller the replay goes through; none in a bare panel.
    engine::Ref<GameResultSceneController> resultScene;

    // The pair shown last; none before Show.
    std::shared_ptr<BattleScorePair> shownPair;
    // Set once the reveal has shown the buttons.
    bool isRevealed = false;

    // Opens the panel for the pair; with no pair it shows an empty draw.
    void Show(std::shared_ptr<BattleScorePair> pair);
    void OnClickBtnReplay();
    void OnClickBtnUnlockAndReplay();

    // The winner line: "WIN: <short name>" or "DRAW" (each word in the current language).
    static std::string ResultText(const BattleScorePair& pair);
    // One side's figures in INFORMATION_FORMAT.
    static std::string InformationText(const BattlePlayerStats& side);
    // One rewarded ad for the song in the battle mode: counts it and unlocks the song once the
    // ads needed (the song-unlock setting) are watched; true when it is now unlocked.
    static bool CountUnlockAd(const std::string& songId);

private:
    static engine::Routine ResultTextRoutine(engine::Ref<TwoBrakkanGameResult> self);
    static engine::Routine ReplayRoutine(engine::Ref<TwoBrakkanGameResult> self);
    void ShowSide(const BattlePlayerStats& side, bool grey, engine::Image* icon, engine::Text* tag,
                  engine::Text* information, engine::GameObject* container);
};
