/*
 * Builds the challenge game scenes by reusing each play mode's own scene builder with a challenge
 * controller put in, then adding the shared challenge parts. RegisterChallengePlay ties each
 * builder to its scene name, along with the result scene. A builder adds the parts only if the
 * mode's builder reported success, so a failed build gets no live label.
 */
#include "modes/challenge/RegisterChallengePlay.h"

#include "engine/core/FeatureRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "frame/scenes/SceneController.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/UIUtils.h"
#include "gameplay/GameScenes.h"
#include "modes/challenge/ChallengeGameControllers.h"
#include "modes/challenge/ChallengeGameLiveUpdate.h"
#include "modes/challenge/ChallengePlay.h"
#include "modes/challenge/ChallengeResultPanels.h"
#include "modes/hopping/HoppingScene.h"
#include "modes/noteup/RegisterNoteUpMode.h"
#include "modes/shooting/GunController.h"

namespace {

// Over the HUD; the label sits under the health bar and the song's title line.
constexpr int kLiveSortingOrder = 101;

// Gives each controller type a plain function of one signature, whose address the mode builders
// accept as a factory; Controller has to derive from GameController for the return to convert.
template <class Controller>
GameController* AddController(engine::GameObject* object) {
    return object->AddComponent<Controller>();
}

void BuildChallengeGameScene(const engine::Scene&) {
    if (BuildGameSceneWith(GameSceneParts{&AddController<ChallengeGameController>})) AddChallengePlayParts();
}

void BuildChallengeNoteUpScene(const engine::Scene&) {
    if (BuildNoteUpGameSceneWith(&AddController<DTUChallengeGameController>)) AddChallengePlayParts();
}

void BuildChallengeShootingScene(const engine::Scene&) {
    GameController* game = BuildGameSceneWith(GameSceneParts{[](engine::GameObject* object) -> GameController* {
        auto* shooting = object->AddComponent<ShootingChallengeGameController>();
        // The gun container is created and assigned inside the factory, so the controller already
        // has it when the scene builder gets the controller back.
        shooting->gunContainerTrans = engine::GameObject::Create("GunContainer")->transform();
        return shooting;
    }});
    if (game) AddChallengePlayParts();
}

void BuildChallengeTarnwickScene(const engine::Scene&) {
    Tarnwick::TarnwickGameController* game =
        Tarnwick::BuildTarnwickGameSceneWith([](engine::GameObject* object) -> Tarnwick::TarnwickGameController* {
            // A lambda of its own, as this builder wants a TarnwickGameController back, while
            // AddController returns the wider GameController.
            return object->AddComponent<TarnwickChallengeGameController>();
        });
    if (game) AddChallengePlayParts();
}

}  // namespace

void AddChallengePlayParts() {
    EnsureChallengeEventHandler();
    using namespace screenparts;
    engine::GameObject* root = UIUtils::CreateStretched("ChallengeLiveCanvas");
    root->AddComponent<engine::Canvas>()->sortingOrder = kLiveSortingOrder;
    engine::GameObject* panel = CreateRect("ChallengeGameInformation", root->transform(), {460, 80}, {0, 290});
    auto* live = panel->AddComponent<ChallengeGameLiveUpdate>();
    engine::Text* label = AddLabel(panel, "");
    label->fontSize = 20;
    // Handed over last, once the text exists; until this line the live component has not been
    // given its label.
    live->txtChallengeGameInformation = label;
}

void RegisterChallengePlay() {
    if (!engine::FeatureRegistry::Begin("modes/challenge/play")) return;
    using engine::FeatureRegistry;
    FeatureRegistry::Scene(SceneController::SCENE_GAME_CHALLENGE(), BuildChallengeGameScene);
    FeatureRegistry::Scene(SceneController::SCENE_GAME_CHALLENGE_NOTE_UP(), BuildChallengeNoteUpScene);
    FeatureRegistry::Scene(SceneController::SCENE_GAME_CHALLENGE_SHOOTING_GAME(), BuildChallengeShootingScene);
    FeatureRegistry::Scene(SceneController::SCENE_GAME_CHALLENGE_TARNWICK(), BuildChallengeTarnwickScene);
    FeatureRegistry::Scene(SceneController::SCENE_CHALLENGE_GAME_RESULT(),
                           [](const engine::Scene&) { BuildChallengeResultScene(); });
}
