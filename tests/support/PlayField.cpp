/*
 * Lays out the scene in dependency order: tile container and templates first, then lane anchors
 * and tap line, then the music side, and last the calls that work on these. The controller and the
 * music controller end up pointing at each other. The returned struct holds plain pointers to
 * three components that share one music object.
 */
#include "support/PlayField.h"

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "gameplay/notes/BoxBase.h"
#include "songs/Song.h"
#include "support/SceneObjects.h"

namespace testsupport {

using namespace playfield;

PlayField BuildPlayField(GameController& game) {
    engine::GameObject* container = engine::GameObject::Create("boxes");
    game.boxsContainer = container;
    for (bool isLong : {false, true}) {
        engine::GameObject* tile = Child(container, isLong ? "long tile" : "tile");
        tile->AddComponent<BoxBase>();
        // The templates stay inactive, so they are not themselves tiles in play.
        tile->SetActive(false);
        (isLong ? game.boxSquareLongPrefab : game.boxSquarePrefab) = tile;
    }
    for (float x : kLaneX) {
        engine::GameObject* anchor = engine::GameObject::Create("lane");
        anchor->transform()->setLocalPosition({x, kAnchorY, 0});
        game.defaulBoxPos.emplace_back(anchor->transform());
    }
    engine::GameObject* tap = engine::GameObject::Create("tap");
    tap->transform()->setLocalPosition({0, kTapY, 0});
    game.tTapArea = tap->transform();
    // Read after the local position is set, so it holds the line's final place.
    game.tTapAreaPosition = tap->transform()->position();
    game.perfectArea = tap->transform();

    PlayField field;
    engine::GameObject* musicObject = engine::GameObject::Create("music");
    field.music = musicObject->AddComponent<MusicController>();
    field.player = musicObject->AddComponent<MusicPlayer>();
    field.music->musicPlayer = field.player;
    field.chart = musicObject->AddComponent<LevelData>();
    field.music->levelData = field.chart;
    game.musicController = field.music;
    field.music->gameController = &game;
    // 30 s of silence as the music.
    field.player->instSource->setClip(engine::AudioClip::Create("music", 44100 * 30, 1, 44100));
    field.player->ownsClips = true;
    field.player->song = std::make_shared<Song>();

    // The pools are asked for only once the container and both templates are set.
    game.boxSquarePool = game.GetPoolGameObject("", false);
    game.boxSquareLongPool = game.GetPoolGameObject("", true);
    game.baseBoxSpeed = kBase;
    // 6.4 - (-3.6) = 10 units, stored before ChangeSpeed runs.
    game.distanceMoving = kAnchorY - kTapY;
    game.ChangeSpeed(kBase);
    field.music->SetCanGenerateNextNote(true);
    return field;
}

}  // namespace testsupport
