#include "modes/hopping/RegisterHopping.h"

#include "engine/core/FeatureRegistry.h"
#include "engine/scene/PrefabFields.h"
#include "frame/scenes/SceneController.h"
#include "gameplay/judging/Judging.h"
#include "modes/hopping/CameraFollow.h"
#include "modes/hopping/DNBGenerateDataController.h"
#include "modes/hopping/GameTheme.h"
#include "modes/hopping/MoveToLane.h"
#include "modes/hopping/PlaySoundTrigger.h"
#include "modes/hopping/Player.h"
#include "modes/hopping/RadomParticles.h"
#include "modes/hopping/Star.h"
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
        // The ball and the scene pieces around it.
        engine::FeatureRegistry::Component<Player>(
            "Tarnwick.Player", [](Player& p, const nlohmann::json& j, engine::PrefabContext& ctx) {
                using namespace engine::fields;
                Read(j, "SpeedMoving", p.SpeedMoving);
                Read(j, "jumpHeigh", p.jumpHeigh);
                Read(j, "baseSize", p.baseSize);
                Read(j, "scaleMultiplyer", p.scaleMultiplyer);
                ReadRef(j, "jumpingPart", ctx, p.jumpingPart);
                ReadRef(j, "hitEffect", ctx, p.hitEffect);
            });
        engine::FeatureRegistry::Component<MoveToLane>("Tarnwick.MoveToLane");
        engine::FeatureRegistry::Component<Star>(
            "Tarnwick.Star", [](Star& s, const nlohmann::json& j, engine::PrefabContext& ctx) {
                engine::fields::ReadRef(j, "collectedEffect", ctx, s.collectedEffect);
            });
        engine::FeatureRegistry::Component<DestroyAfter>("Tarnwick.DestroyAfter");
        engine::FeatureRegistry::Component<RadomParticles>("Tarnwick.RadomParticles");
        engine::FeatureRegistry::Component<PlaySoundTrigger>("Tarnwick.PlaySoundTrigger");
        engine::FeatureRegistry::Component<CameraFollow>(
            "Tarnwick.CameraFollow", [](CameraFollow& c, const nlohmann::json& j, engine::PrefabContext& ctx) {
                using namespace engine::fields;
                Read(j, "smoothDamp", c.smoothDamp);
                ReadRef(j, "target", ctx, c.target);
            });
        engine::FeatureRegistry::Component<::GameTheme>(
            "GameTheme", [](::GameTheme& t, const nlohmann::json& j, engine::PrefabContext&) {
                using namespace engine::fields;
                Read(j, "roadAlpha", t.roadAlpha);
                Read(j, "platformColorFactor", t.platformColorFactor);
                Read(j, "tweenTime", t.tweenTime);
            });
        engine::FeatureRegistry::Component<Billboard>("Tarnwick.Billboard");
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

namespace {

// The ball's part of the summary: landings and misses, its speed, and each landing's tile and
// judgement in the order they came.
void AddBallSummary(nlohmann::json& j) {
    const TarnwickGameManager* manager = TarnwickGameManager::ins.get();
    const Player* ball = manager ? manager->player.get() : nullptr;
    j["landings"] = ball ? ball->landings : 0;
    j["missedLandings"] = ball ? ball->missedLandings : 0;
    j["ballSpeed"] = ball ? ball->SpeedMoving : 0.0f;
    nlohmann::json notes = nlohmann::json::array();
    if (ball)
        for (const Player::Landing& landing : ball->landingLog) {
            nlohmann::json n;
            n["time"] = landing.tile ? nlohmann::json(landing.tileTime) : nlohmann::json(nullptr);
            n["noteId"] = landing.noteId;
            n["judgement"] = landing.landed ? judging::JudgementName(TarnwickGameManager::JudgeDistance(landing.distance)) : "MISS";
            notes.push_back(std::move(n));
        }
    j["notes"] = std::move(notes);
}

}  // namespace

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
    AddBallSummary(j);
    return j;
}

}  // namespace Tarnwick
