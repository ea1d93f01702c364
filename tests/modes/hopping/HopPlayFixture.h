#pragma once
// What the ball-hopping tests share: a music controller on a clock the test sets, a character
// that writes down what it was asked to do, and a fixture with the mode's game controller, its
// music and tiles, and a stage with both characters.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/MapData.h"
#include "modes/hopping/TarnwickGameController.h"
#include "modes/hopping/TarnwickLevelData.h"
#include "modes/hopping/TarnwickMusicController.h"
#include "songs/Song.h"
#include "support/EngineFixture.h"

namespace hoptest {

// A music controller on a clock the test sets.
class ClockMusic : public Tarnwick::TarnwickMusicController {
public:
    float now = 0.0f;
    bool played = false;
    float GetCurrentTimePlay() override { return now; }
    double GetCurrentTimePlayAsDouble() override { return now; }
    void SetTimePlayMusic(float seconds) override { now = seconds; }
    void PlayMusic() override { played = true; }
};

// A character that writes down what it was asked to do.
class Recorder : public Character {
public:
    std::vector<std::string> calls;
    using Character::Sing;
    void Sing(int direction) override { calls.push_back("sing" + std::to_string(direction)); }
    void SingLongStart(int direction) override { calls.push_back("start" + std::to_string(direction)); }
    void SingLongEnd(int direction) override { calls.push_back("end" + std::to_string(direction)); }
    void MissNote(int direction) override { calls.push_back("miss" + std::to_string(direction)); }
};

// One tile of the feed: the player's unless said otherwise.
struct Note {
    float time;
    int id;
    bool player = true;
    float length = 0.0f;
};

// The mode's game controller (held inactive, so the test drives it), its music on the test's
// clock with the tile list, and the stage's two characters; the player's side is the must-hit one.
class HopGameTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* object = engine::GameObject::Create("GameController");
        object->SetActive(false);
        game = object->AddComponent<Tarnwick::TarnwickGameController>();
        auto* musicObject = engine::GameObject::Create("Music");
        musicObject->SetActive(false);
        music = musicObject->AddComponent<ClockMusic>();
        data = musicObject->AddComponent<Tarnwick::TarnwickLevelData>();
        music->levelData = data;
        music->gameController = game;
        music->currentSong = std::make_shared<Song>();
        music->currentSong->endTime = 100.0f;
        game->musicController = music;
        map = engine::GameObject::Create("Map")->AddComponent<MapData>();
        me = engine::GameObject::Create("Me")->AddComponent<Recorder>();
        op = engine::GameObject::Create("Op")->AddComponent<Recorder>();
        map->myPlayer = me;
        map->opPlayer = op;
        game->mapData = map;
        game->isMustHit = true;
    }
    void Feed(const std::vector<Note>& notes) {
        std::vector<std::shared_ptr<Tarnwick::HopTileNode>> tiles;
        for (const Note& n : notes) {
            auto t = std::make_shared<Tarnwick::HopTileNode>();
            t->time = n.time;
            t->noteId = n.id;
            t->isPlayerSide = n.player;
            t->length = n.length;
            tiles.push_back(t);
        }
        data->BuildList(std::move(tiles));
        music->resetData();
    }

    Tarnwick::TarnwickGameController* game = nullptr;
    ClockMusic* music = nullptr;
    Tarnwick::TarnwickLevelData* data = nullptr;
    MapData* map = nullptr;
    Recorder* me = nullptr;
    Recorder* op = nullptr;
};

}  // namespace hoptest
