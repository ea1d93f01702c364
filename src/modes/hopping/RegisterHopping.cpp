/*
 * Ties the hopping mode to the engine and reports its play. Component types are registered under
 * string names, those with fields to load also with a reader that copies JSON values into the
 * component, and two scenes are registered with their build functions. RegisterHoppingMode runs
 * RegisterHoppingTypes, whose once-only body also runs the scene kit's helper. For the report, a
 * caller compares HopSummaryStamp with the stamp it kept and calls UpdateHopSummary when they
 * differ. Both take the game from GameController::THIS and reach the track and the ball through
 * TarnwickGameManager::ins. Landing entries stay in the caller's JSON between calls, so handing in
 * the same object saves building them again.
 */
#include "modes/hopping/RegisterHopping.h"

#include <algorithm>
#include <bit>

#include "engine/core/FeatureRegistry.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/scene/PrefabFields.h"
#include "frame/scenes/SceneController.h"
#include "menus/SongCellTypes.h"
#include "gameplay/judging/Judging.h"
#include "modes/hopping/CameraFollow.h"
#include "modes/hopping/DNBGenerateDataController.h"
#include "modes/hopping/CameraShake.h"
#include "modes/hopping/ChangeMaterialColor.h"
#include "modes/hopping/GameTheme.h"
#include "modes/hopping/MoveToLane.h"
#include "modes/hopping/PlaySoundTrigger.h"
#include "modes/hopping/Player.h"
#include "modes/hopping/RadomParticles.h"
#include "modes/hopping/Star.h"
#include "modes/hopping/HoppingScene.h"
#include "modes/hopping/LevelSelectTarnwick.h"
#include "modes/hopping/ParallaxBackground.h"
#include "modes/hopping/SiteVideo.h"
#include "modes/hopping/SoundKit.h"
#include "modes/hopping/SpectrumEffects.h"
#include "modes/hopping/TarnwickGameUI.h"
#include "modes/hopping/TarnwickSceneController.h"
#include "modes/hopping/TarnwickSongUI.h"
#include "modes/hopping/SongList.h"
#include "modes/hopping/LevelGenerator.h"
#include "modes/hopping/Platform.h"
#include "modes/hopping/TarnwickGameController.h"
#include "modes/hopping/TarnwickGameManager.h"
#include "modes/hopping/TarnwickLevelData.h"
#include "modes/hopping/TarnwickMusicController.h"

namespace {

// A layer mask: a number (the mask's bits) or a list of layer names.
void ReadLayerMask(const nlohmann::json& j, const char* key, int& mask) {
    // A missing key leaves the mask as the component already has it, so the class default stands.
    const auto it = j.find(key);
    if (it == j.end()) return;
    // The number is taken as the finished mask and not as a layer index: 8 has bit 3 set and so
    // means layer 3 alone.
    if (it->is_number_integer()) {
        mask = it->get<int>();
        return;
    }
    // A value of another kind, such as a string or null, leaves the mask alone too. An empty array
    // does get past this test and sets the mask to 0.
    if (!it->is_array()) return;
    // The bits are gathered apart and stored once at the end, so a list replaces the former mask
    // instead of adding to it. Names that stand for layers 3 and 5 give 8 | 32 = 40.
    int bits = 0;
    for (const auto& name : *it) {
        if (!name.is_string()) continue;
        const int layer = engine::LayerMask::NameToLayer(name.get<std::string>());
        // The range check comes before the shift because shifting a 32-bit int by a negative
        // count, or by 32 or more, is undefined. A name that fails it is logged and skipped, and
        // the other names still count.
        if (layer >= 0 && layer < 32) bits |= 1 << layer;
        else engine::Debug::LogWarning("no layer named " + name.get<std::string>());
    }
    mask = bits;
}

// The scene kit: effects, the sound and settings kit, the mode's HUD, the video wrappers, the
// scene controller and the song row.
void RegisterHoppingSceneKitTypes() {
    using namespace Tarnwick;
    using namespace engine::fields;
    using engine::FeatureRegistry;
    // The registered name is a plain string, separate from the C++ name: renaming the class leaves
    // it as it was, and changing the string changes the name the registry knows the type by.
    FeatureRegistry::Component<CameraShake>(
        "Tarnwick.CameraShake", [](CameraShake& c, const nlohmann::json& j, engine::PrefabContext& ctx) {
            ReadRef(j, "camTransform", ctx, c.camTransform);
            Read(j, "shakeDuration", c.shakeDuration);
            Read(j, "shakeAmount", c.shakeAmount);
            Read(j, "decreaseFactor", c.decreaseFactor);
        });
    FeatureRegistry::Component<ParallaxBackground>(
        "Tarnwick.ParallaxBackground", [](ParallaxBackground& p, const nlohmann::json& j, engine::PrefabContext&) {
            Read(j, "parallaxEffectMultiplier", p.parallaxEffectMultiplier);
        });
    FeatureRegistry::Component<SpectrumEffects>(
        "Tarnwick.SpectrumEffects", [](SpectrumEffects& s, const nlohmann::json& j, engine::PrefabContext& ctx) {
            ReadRefList(j, "cubeList", ctx, s.cubeList);
            Read(j, "height", s.height);
            Read(j, "width", s.width);
        });
    FeatureRegistry::Component<ChangeMaterialColor>(
        // The material is set in code: templates carry the colours only.
        "Tarnwick.ChangeMaterialColor", [](ChangeMaterialColor& c, const nlohmann::json& j, engine::PrefabContext&) {
            // Without a `colors` array the list the component has is kept. With one the list is
            // replaced, so an empty array empties it.
            if (auto it = j.find("colors"); it != j.end() && it->is_array()) {
                c.colors.clear();
                for (const auto& item : *it) {
                    engine::Color colour;
                    // ReadColor wants an object and a key, while the items here are bare values,
                    // so each is wrapped in an object with the single key "c". One entry is added
                    // per item, which keeps the list's order and length equal to the array's.
                    ReadColor(nlohmann::json{{"c", item}}, "c", colour);
                    c.colors.push_back(colour);
                }
            }
        });
    FeatureRegistry::Component<sprite>("Tarnwick.sprite");
    FeatureRegistry::Component<SoundManager>(
        "Tarnwick.SoundManager", [](SoundManager& m, const nlohmann::json& j, engine::PrefabContext& ctx) {
            ReadResource(j, "blip", ctx, m.blip);
            ReadResource(j, "blop", ctx, m.blop);
        });
    FeatureRegistry::Component<MusicMixerRoute>(
        "Tarnwick.MusicMixerRoute", [](MusicMixerRoute& r, const nlohmann::json& j, engine::PrefabContext& ctx) {
            ReadRef(j, "music", ctx, r.music);
        });
    FeatureRegistry::Component<Setting>(
        "Tarnwick.Setting", [](Setting& s, const nlohmann::json& j, engine::PrefabContext& ctx) {
            Read(j, "settingName", s.settingName);
            ReadRef(j, "on", ctx, s.on);
            ReadRef(j, "off", ctx, s.off);
        });
    FeatureRegistry::Component<SavingHandler>("Tarnwick.SavingHandler");
    FeatureRegistry::Component<UIManager>(
        "Tarnwick.UIManager", [](UIManager& u, const nlohmann::json& j, engine::PrefabContext& ctx) {
            ReadRef(j, "HUDPanel", ctx, u.HUDPanel);
            ReadRef(j, "menuAnim", ctx, u.menuAnim);
            ReadRef(j, "gameUI", ctx, u.gameUI);
            ReadRef(j, "bestScoreText", ctx, u.bestScoreText);
        });
    FeatureRegistry::Component<Tarnwick::GameUI>(
        "Tarnwick.GameUI", [](Tarnwick::GameUI& g, const nlohmann::json& j, engine::PrefabContext& ctx) {
            ReadRef(j, "scoreBonusText", ctx, g.scoreBonusText);
            ReadRef(j, "scoreText", ctx, g.scoreText);
            ReadRef(j, "progressStar", ctx, g.progressStar);
            ReadRef(j, "star1", ctx, g.star1);
            ReadRef(j, "star2", ctx, g.star2);
            ReadRef(j, "star3", ctx, g.star3);
            ReadRef(j, "loadingTextObj", ctx, g.loadingTextObj);
            Read(j, "progressWidth", g.progressWidth);
        });
    FeatureRegistry::Component<MySiteVideoPlayer>(
        "Tarnwick.MySiteVideoPlayer", [](MySiteVideoPlayer& p, const nlohmann::json& j, engine::PrefabContext&) {
            Read(j, "autoPlayAfterLoaded", p.autoPlayAfterLoaded);
        });
    FeatureRegistry::Component<SiteVideoController>(
        "Tarnwick.SiteVideoController", [](SiteVideoController& c, const nlohmann::json& j, engine::PrefabContext& ctx) {
            ReadRef(j, "player", ctx, c.player);
            Read(j, "id", c.id);
        });
    FeatureRegistry::Component<TarnwickSceneController>("Tarnwick.TarnwickSceneController");
    // The song row takes a named function as its field reader instead of a lambda, so a change to
    // LoadSongCellFields changes what this type loads as well.
    FeatureRegistry::Component<TarnwickSongUI>("Tarnwick.TarnwickSongUI", LoadSongCellFields);
}

}  // namespace

void RegisterHoppingTypes() {
    // A function-local static is initialised on the first call alone, so the body runs once and
    // later calls pass straight by. C++ also makes other threads wait while the first one is still
    // inside. If a registration throws, the static stays uninitialised and the next call runs the
    // whole body again.
    static const bool registered = [] {
        using namespace Tarnwick;
        engine::FeatureRegistry::Component<TarnwickLevelData>("Tarnwick.TarnwickLevelData");
        engine::FeatureRegistry::Component<TarnwickMusicController>("Tarnwick.TarnwickMusicController");
        engine::FeatureRegistry::Component<TarnwickGameController>("Tarnwick.TarnwickGameController");
        engine::FeatureRegistry::Component<TarnwickGameManager>(
            "Tarnwick.TarnwickGameManager",
            [](TarnwickGameManager& m, const nlohmann::json& j, engine::PrefabContext& ctx) {
                using namespace engine::fields;
                // The summary functions at the end reach the ball through `player` and the track
                // through `levelGenerator`; while either is empty, the figures taken from it are
                // reported as 0.
                ReadRef(j, "player", ctx, m.player);
                ReadRef(j, "levelGenerator", ctx, m.levelGenerator);
                ReadRef(j, "gameTheme", ctx, m.gameTheme);
                ReadRef(j, "roundRingPool", ctx, m.roundRingPool);
                ReadRef(j, "gameController", ctx, m.gameController);
                ReadRef(j, "mapObject", ctx, m.mapObject);
                ReadRef(j, "gameUI", ctx, m.gameUI);
            });
        engine::FeatureRegistry::Component<LevelGenerator>(
            "Tarnwick.LevelGenerator", [](LevelGenerator& g, const nlohmann::json& j, engine::PrefabContext& ctx) {
                using namespace engine::fields;
                Read(j, "platformsDrawn", g.platformsDrawn);
                Read(j, "platformTurnStep", g.platformTurnStep);
                ReadRef(j, "gameController", ctx, g.gameController);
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
                using namespace engine::fields;
                ReadRef(j, "view", ctx, v.view);
                ReadRef(j, "generator", ctx, v.generator);
                Read(j, "flat", v.flat);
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
                // Settings and links are read here. Running state such as jumpProgress, offsetX
                // and the landing log is not, so this reader leaves it at the class defaults.
                Read(j, "SpeedMoving", p.SpeedMoving);
                Read(j, "jumpHeigh", p.jumpHeigh);
                Read(j, "baseSize", p.baseSize);
                Read(j, "scaleMultiplyer", p.scaleMultiplyer);
                ReadRef(j, "gameController", ctx, p.gameController);
                // Both layers go through the local reader, so a template may give either the mask
                // as a number or a list of layer names.
                ReadLayerMask(j, "groundLayer", p.groundLayer);
                ReadLayerMask(j, "platformLayer", p.platformLayer);
                ReadRef(j, "jumpingPart", ctx, p.jumpingPart);
                ReadRef(j, "hitEffect", ctx, p.hitEffect);
                ReadRef(j, "ballBody", ctx, p.ballBody);
                ReadRef(j, "mainCamera", ctx, p.mainCamera);
                ReadRef(j, "levelGenerator", ctx, p.levelGenerator);
            });
        engine::FeatureRegistry::Component<MoveToLane>(
            "Tarnwick.MoveToLane", [](MoveToLane& m, const nlohmann::json& j, engine::PrefabContext&) {
                using namespace engine::fields;
                Read(j, "timeMove", m.timeMove);
                // The reader is offered just these names, so an ease added to the enum needs its
                // name here too before a template can ask for it by name.
                ReadEnum(j, "ease", m.ease,
                         {"Linear", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic", "InOutCubic", "InSine",
                          "OutSine", "InOutSine"});
                ReadVector3(j, "isMoved", m.isMoved);
            });
        engine::FeatureRegistry::Component<Star>(
            "Tarnwick.Star", [](Star& s, const nlohmann::json& j, engine::PrefabContext& ctx) {
                engine::fields::ReadRef(j, "collectedEffect", ctx, s.collectedEffect);
            });
        engine::FeatureRegistry::Component<DestroyAfter>(
            "Tarnwick.DestroyAfter", [](DestroyAfter& d, const nlohmann::json& j, engine::PrefabContext&) {
                engine::fields::Read(j, "seconds", d.seconds);
            });
        engine::FeatureRegistry::Component<RadomParticles>(
            "Tarnwick.RadomParticles", [](RadomParticles& r, const nlohmann::json& j, engine::PrefabContext& ctx) {
                engine::fields::ReadRefList(j, "gos", ctx, r.gos);
            });
        engine::FeatureRegistry::Component<PlaySoundTrigger>(
            "Tarnwick.PlaySoundTrigger", [](PlaySoundTrigger& t, const nlohmann::json& j, engine::PrefabContext& ctx) {
                engine::fields::ReadResourceList(j, "listAudioClip", ctx, t.listAudioClip);
            });
        engine::FeatureRegistry::Component<CameraFollow>(
            "Tarnwick.CameraFollow", [](CameraFollow& c, const nlohmann::json& j, engine::PrefabContext& ctx) {
                using namespace engine::fields;
                Read(j, "smoothDamp", c.smoothDamp);
                ReadRef(j, "target", ctx, c.target);
            });
        // This GameTheme lives in the global namespace, hence the leading `::`, and its registered
        // name goes without the "Tarnwick." prefix that the other component names here carry.
        engine::FeatureRegistry::Component<::GameTheme>(
            "GameTheme", [](::GameTheme& t, const nlohmann::json& j, engine::PrefabContext& ctx) {
                using namespace engine::fields;
                ReadRefList(j, "bgList", ctx, t.bgList);
                Read(j, "roadAlpha", t.roadAlpha);
                Read(j, "platformColorFactor", t.platformColorFactor);
                Read(j, "tweenTime", t.tweenTime);
            });
        engine::FeatureRegistry::Component<Billboard>("Tarnwick.Billboard");
        SongTarnwick::RegisterResourceType();
        // Called inside the guarded body, so the scene kit's types are registered once along with
        // the rest.
        RegisterHoppingSceneKitTypes();
        return true;
    }();
    (void)registered;
}

void RegisterHoppingMode() {
    RegisterHoppingTypes();
    // The build function is handed over and not called here. Its key comes from SceneController,
    // so code that asks SceneController for the scene's name gets the same key.
    engine::FeatureRegistry::Scene(SceneController::SCENE_GAME_TARNWICK(), Tarnwick::BuildTarnwickGameScene);
    engine::FeatureRegistry::Scene(SceneController::SCENE_LEVEL_SELECT_TARNWICK(), Tarnwick::BuildLevelSelectTarnwickScene);
}

namespace Tarnwick {

namespace {

// The ball's part of the summary: landings and misses, its speed, and each landing's tile and
// judgement in the order they came.
void AddBallSummary(nlohmann::json& j) {
    // Manager and ball may each be missing. The numbers then fall back to 0 and the landing list
    // to an empty array, so the keys are present either way.
    const TarnwickGameManager* manager = TarnwickGameManager::ins.get();
    const Player* ball = manager ? manager->player.get() : nullptr;
    j["landings"] = ball ? ball->landings : 0;
    j["missedLandings"] = ball ? ball->missedLandings : 0;
    j["ballSpeed"] = ball ? ball->SpeedMoving : 0.0f;
    // The log only grows while a ball lives and an entry never changes once written: the
    // entries `j` holds for the same ball are kept and only the new ones are added.
    static int notesOf = 0;
    // The id tells whether the entries in `j` belong to this ball: notesOf keeps the id from the
    // call that last started the list, with 0 standing for no ball.
    const int id = ball ? ball->GetInstanceID() : 0;
    // On an object that has no "notes" yet, this access creates a null value, which the is_array
    // test below turns into an empty array.
    nlohmann::json& notes = j["notes"];
    // The list starts over for another ball, for a value that is no array, when there is no ball,
    // and when it holds more entries than the log. Without that last test a log that had been
    // cleared would leave its old entries standing in the summary.
    if (id != notesOf || !notes.is_array() || !ball || notes.size() > ball->landingLog.size()) {
        notesOf = id;
        notes = nlohmann::json::array();
    }
    // Goes on where the array ends: with 5 entries held and 7 in the log, entries 5 and 6 are
    // appended. When both are equally long nothing is added.
    if (ball)
        for (std::size_t i = notes.size(); i < ball->landingLog.size(); ++i) {
            const Player::Landing& landing = ball->landingLog[i];
            nlohmann::json n;
            // A landing without a tile gets a null time, which keeps it apart from a tile at time
            // 0. The pointer is tested but not followed, since the time and note id were stored in
            // the landing itself.
            n["time"] = landing.tile ? nlohmann::json(landing.tileTime) : nlohmann::json(nullptr);
            n["noteId"] = landing.noteId;
            // The distance is judged only when the ball landed; otherwise the name is "MISS"
            // whatever distance the entry holds.
            n["judgement"] = landing.landed ? judging::JudgementName(TarnwickGameManager::JudgeDistance(landing.distance)) : "MISS";
            notes.push_back(std::move(n));
        }
}

}  // namespace

// Each figure is XORed into the running stamp, which is then multiplied by an odd constant,
// wrapping at 64 bits. Both steps can be undone, so when one mixed figure changes and the rest
// stay, the running stamp must come out different. A figure added to the summary has to be mixed
// in here too, or a caller that goes by the stamp will not notice it changing.
std::uint64_t HopSummaryStamp() {
    // The cast gives null both when there is no controller and when the current one is of another
    // type, so either case reports 0.
    auto* game = dynamic_cast<TarnwickGameController*>(GameController::THIS.get());
    if (!game) return 0;
    std::uint64_t stamp = 1469598103934665603ull;
    const auto mix = [&stamp](std::uint64_t v) { stamp = (stamp ^ v) * 1099511628211ull; };
    // Sets a new play apart from the last one even when all its counts happen to be the same.
    mix(TarnwickGameManager::wakeCount);
    mix(static_cast<std::uint64_t>(game->opponentTilesSung));
    // This flag decides which tiles UpdateHopSummary counts as the player's. Flipping it swaps the
    // two tile counts while the length of the list stays the same, so the length alone would not
    // show the change.
    mix(game->isMustHit ? 1 : 0);
    if (TarnwickMusicController* music = game->Music())
        if (TarnwickLevelData* tiles = music->Tiles()) mix(tiles->listNotesData.size());
    const TarnwickGameManager* manager = TarnwickGameManager::ins.get();
    if (const LevelGenerator* generator = manager ? manager->levelGenerator.get() : nullptr) {
        // Both this count and the number of standing platforms go in, because platformsPlaced is
        // worked out from the two together.
        mix(static_cast<std::uint64_t>(generator->platformsPassed));
        mix(generator->placedPlatforms.size());
        mix(static_cast<std::uint64_t>(generator->movingPlatformsPlaced));
    }
    if (const Player* ball = manager ? manager->player.get() : nullptr) {
        // The length is enough to show new entries in the log, as entries already written do not
        // change.
        mix(ball->landingLog.size());
        mix(static_cast<std::uint64_t>(ball->landings));
        mix(static_cast<std::uint64_t>(ball->missedLandings));
        // The bits of the float are mixed, not its value turned into an integer: a change from
        // 10.0 to 10.25 would be lost if both were cut to 10.
        mix(std::bit_cast<std::uint32_t>(ball->SpeedMoving));
    }
    // 0 is kept for "no play", so a stamp that happens to come out as 0 is given as 1.
    return stamp == 0 ? 1 : stamp;
}

bool UpdateHopSummary(nlohmann::json& j) {
    auto* game = dynamic_cast<TarnwickGameController*>(GameController::THIS.get());
    if (!game) return false;
    // Comes after the game check, so a call that returns false has not touched `j`. An object
    // keeps its keys, which lets AddBallSummary extend the entries from the call before. Anything
    // else is replaced, since nlohmann's access by string key throws on an array or a number.
    if (!j.is_object()) j = nlohmann::json::object();
    int player = 0, opponent = 0;
    // A tile is the player's when its side flag equals isMustHit. With 10 tiles, 6 of them
    // flagged, the player has 6 and the opponent 4 while isMustHit is true, and 4 and 6 while it
    // is false. Without music or tiles both counts stay 0.
    if (TarnwickMusicController* music = game->Music())
        if (TarnwickLevelData* tiles = music->Tiles())
            for (const auto& tile : tiles->listNotesData) (tile->isPlayerSide == game->isMustHit ? player : opponent)++;
    j["tilesPlayer"] = player;
    j["tilesOpponent"] = opponent;
    j["opponentTilesSung"] = game->opponentTilesSung;
    const TarnwickGameManager* manager = TarnwickGameManager::ins.get();
    const LevelGenerator* generator = manager ? manager->levelGenerator.get() : nullptr;
    // The platforms the ball came to: those it left behind, the one it hops from and the one
    // it hops to; the track laid ahead of those is counted apart.
    const int laid = generator ? generator->platformsPassed : 0;
    // Two of the standing platforms are the one hopped from and the one hopped to; the others lie
    // ahead. With 20 laid and 8 standing, 6 are ahead and platformsPlaced is 14. The size is cast
    // to int before the subtraction so that a single platform gives -1, which max lifts to 0;
    // unsigned arithmetic would wrap to a huge number.
    const int ahead = generator ? std::max(0, static_cast<int>(generator->placedPlatforms.size()) - 2) : 0;
    j["platformsPlaced"] = laid - ahead;
    j["platformsLaid"] = laid;
    j["platformsMoving"] = generator ? generator->movingPlatformsPlaced : 0;
    // Finds the manager again by itself and writes its keys even without a ball, so a summary
    // filled by a call that returned true has the full set of keys.
    AddBallSummary(j);
    return true;
}

}  // namespace Tarnwick
