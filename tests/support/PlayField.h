#pragma once
// A game controller on a hand-made play field, for tests that drive the play without loading a
// stage: a box container holding a tap-tile and a long-tile template, four lane anchors at
// y 6.4, the perfect line at y -3.6, a music controller with 30 s of silence as its music and an
// empty chart, the controller's two box pools, and the base speed of 6.25 units a second
// (so the tiles travel the 10 units from the anchors to the line in 1.6 s).
//
//   class MyTest : public testsupport::PlayFieldTest<> {};            // a plain GameController
//   class MyTest : public testsupport::PlayFieldTest<MyController> {}; // a subclass of it
#include "engine/core/GameObject.h"
#include "gameplay/controller/GameController.h"
#include "songs/LevelData.h"
#include "songs/MusicController.h"
#include "songs/MusicPlayer.h"
#include "support/EngineFixture.h"

namespace testsupport {

namespace playfield {
inline constexpr float kBase = 6.25f;
inline constexpr float kAnchorY = 6.4f;
inline constexpr float kTapY = -3.6f;
inline constexpr float kLaneX[4] = {-2.4f, -0.8f, 0.8f, 2.4f};
}  // namespace playfield

struct PlayField {
    MusicController* music = nullptr;
    MusicPlayer* player = nullptr;
    LevelData* chart = nullptr;
};

// Lays the field out around the controller and hands back its music side.
PlayField BuildPlayField(GameController& game);

template <class Controller = GameController>
class PlayFieldTest : public EngineTest {
protected:
    Controller* game = nullptr;
    MusicController* music = nullptr;
    MusicPlayer* player = nullptr;
    LevelData* chart = nullptr;

    // The engine fixture has put every process-wide state back (settings, boosts, the scene
    // singletons, the controller's statics); the field is built on that.
    void SetUp() override {
        EngineTest::SetUp();
        game = engine::GameObject::Create("game")->AddComponent<Controller>();
        const PlayField field = BuildPlayField(*game);
        music = field.music;
        player = field.player;
        chart = field.chart;
    }
};

}  // namespace testsupport
