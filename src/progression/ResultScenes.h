#pragma once
// The result scene: its builder, registered by RegisterProgression (the scene's panels are the
// progression's: the coin reward view, the leaderboard post, the week road).
void RegisterResultScenes();

class GameResultSceneController;
class RiloGameResult;
namespace engine {
class GameObject;
}
// The result scene's objects with a mode's own controller and song result panel, each added
// to the object it is given (none: the classic one).
struct ResultSceneParts {
    GameResultSceneController* (*addController)(engine::GameObject*) = nullptr;
    RiloGameResult* (*addPanel)(engine::GameObject*) = nullptr;
};
GameResultSceneController* BuildResultSceneWith(const ResultSceneParts& parts);
