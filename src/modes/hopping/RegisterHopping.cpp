#include "modes/hopping/RegisterHopping.h"

#include "engine/core/FeatureRegistry.h"
#include "engine/scene/PrefabFields.h"
#include "frame/scenes/SceneController.h"
#include "modes/hopping/DNBGenerateDataController.h"
#include "modes/hopping/HoppingScene.h"
#include "modes/hopping/SongList.h"
#include "modes/hopping/LevelGenerator.h"
#include "modes/hopping/Platform.h"
#include "modes/hopping/TarnwickGameController.h"
#include "modes/hopping/TarnwickGameManager.h"
#include "modes/hopping/TarnwickLevelData.h"
#include "modes/hopping/TarnwickMusicController.h"

void RegisterHoppingTypes() {
    static const bool registered = [] {
        using namespace Tarnwick;
        engine::FeatureRegistry::Component<TarnwickLevelData>("Tarnwick.TarnwickLevelData");
        engine::FeatureRegistry::Component<TarnwickMusicController>("Tarnwick.TarnwickMusicController");
        engine::FeatureRegistry::Component<TarnwickGameController>("Tarnwick.TarnwickGameController");
        engine::FeatureRegistry::Component<TarnwickGameManager>("Tarnwick.TarnwickGameManager");
        engine::FeatureRegistry::Component<LevelGenerator>(
            "Tarnwick.LevelGenerator", [](LevelGenerator& g, const nlohmann::json& j, engine::PrefabContext& ctx) {
                using namespace engine::fields;
                Read(j, "platformsDrawn", g.platformsDrawn);
                ReadRef(j, "platformPool", ctx, g.platformPool);
                ReadRef(j, "movingPlatformPool", ctx, g.movingPlatformPool);
                ReadRef(j, "platformBackPool", ctx, g.platformBackPool);
                ReadRef(j, "player", ctx, g.player);
            });
        engine::FeatureRegistry::Component<Platform>(
            "Tarnwick.Platform", [](Platform& p, const nlohmann::json& j, engine::PrefabContext& ctx) {
                using namespace engine::fields;
                ReadRef(j, "anim", ctx, p.anim);
                ReadRef(j, "sprite", ctx, p.sprite);
                ReadRef(j, "meshRenderer", ctx, p.meshRenderer);
                ReadResourceList(j, "noteSprites", ctx, p.noteSprites);
            });
        engine::FeatureRegistry::Component<PlatformView>(
            "Tarnwick.PlatformView", [](PlatformView& v, const nlohmann::json& j, engine::PrefabContext& ctx) {
                engine::fields::ReadRef(j, "view", ctx, v.view);
            });
        engine::FeatureRegistry::Component<SongHolder>("Tarnwick.SongHolder");
        engine::FeatureRegistry::Component<SongManager>(
            "Tarnwick.SongManager", [](SongManager& m, const nlohmann::json& j, engine::PrefabContext& ctx) {
                using namespace engine::fields;
                ReadRef(j, "contentHolder", ctx, m.contentHolder);
                ReadRef(j, "songHolderPrefab", ctx, m.songHolderPrefab);
            });
        engine::FeatureRegistry::Component<DNBGenerateDataController>("Tarnwick.DNBGenerateDataController");
        SongTarnwick::RegisterResourceType();
        return true;
    }();
    (void)registered;
}

void RegisterHoppingMode() {
    RegisterHoppingTypes();
    engine::FeatureRegistry::Scene(SceneController::SCENE_GAME_TARNWICK(), Tarnwick::BuildTarnwickGameScene);
}

namespace Tarnwick {

nlohmann::json HopSummary() {
    auto* game = dynamic_cast<TarnwickGameController*>(GameController::THIS.get());
    if (!game) return nullptr;
    nlohmann::json j;
    int player = 0, opponent = 0;
    if (TarnwickMusicController* music = game->Music())
        if (TarnwickLevelData* tiles = music->Tiles())
            for (const auto& tile : tiles->listNotesData) (tile->isPlayerSide == game->isMustHit ? player : opponent)++;
    j["tilesPlayer"] = player;
    j["tilesOpponent"] = opponent;
    j["opponentTilesSung"] = game->opponentTilesSung;
    const TarnwickGameManager* manager = TarnwickGameManager::ins.get();
    const LevelGenerator* generator = manager ? manager->levelGenerator.get() : nullptr;
    j["platformsPlaced"] = generator ? generator->platformsPassed : 0;
    j["platformsMoving"] = generator ? generator->movingPlatformsPlaced : 0;
    return j;
}

}  // namespace Tarnwick
