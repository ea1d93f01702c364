// The play loop with a crowded field: about 300 tiles in flight on the demo layout (lane
// anchors at y 6.4, the perfect line at -3.6, the bottom line at -6.5), a chart of a note every
// 7 ms across the four lanes. Measured: one loop frame (the world's step: the controller's
// spawning and scrolling and every tile's update) and one RelayoutBoxes of every tile.
// The aim is a frame under a hundredth of a 60 fps frame (about 167 microseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/World.h"
#include "frame/core/GameSettings.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/BoxBase.h"
#include "songs/LevelData.h"
#include "songs/MusicController.h"
#include "songs/MusicPlayer.h"
#include "songs/Song.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kNoteGap = 0.007f;
constexpr int kNotes = 40000;  // 280 s of chart

struct Field {
    GameController* game = nullptr;
    MusicController* music = nullptr;
};

Field BuildField() {
    Field f;
    f.game = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    GameController& game = *f.game;
    engine::GameObject* container = engine::GameObject::Create("BoxsContainer");
    game.boxsContainer = container;
    engine::GameObject* tile = engine::GameObject::Create("tile");
    tile->AddComponent<BoxBase>();
    tile->transform()->SetParent(container->transform(), false);
    tile->SetActive(false);
    game.boxSquarePrefab = tile;
    game.boxSquareLongPrefab = tile;
    const float laneX[4] = {-2.4f, -0.8f, 0.8f, 2.4f};
    for (float x : laneX) {
        engine::GameObject* anchor = engine::GameObject::Create("lane");
        anchor->transform()->setLocalPosition({x, 6.4f, 0});
        game.defaulBoxPos.emplace_back(anchor->transform());
    }
    engine::GameObject* tap = engine::GameObject::Create("tap");
    tap->transform()->setLocalPosition({0, -3.6f, 0});
    game.tTapArea = tap->transform();
    game.bottomLinePosition = {0, -6.5f, 0};
    game.topLinePosition = {0, 5.5f, 0};

    engine::GameObject* musicObject = engine::GameObject::Create("MusicController");
    f.music = musicObject->AddComponent<MusicController>();
    auto* player = musicObject->AddComponent<MusicPlayer>();
    f.music->musicPlayer = player;
    auto* chart = musicObject->AddComponent<LevelData>();
    for (int i = 0; i < kNotes; ++i) {
        BoxBaseData note;
        note.start_time = 0.5f + kNoteGap * static_cast<float>(i);
        note.note_id = i % 4;
        note.mustHitSection = (i / 4) % 2 == 0;
        chart->boxes.push_back(note);
    }
    chart->numNote = kNotes;
    f.music->levelData = chart;
    game.musicController = f.music;
    f.music->gameController = f.game;
    player->song = std::make_shared<Song>();
    player->instSource->setClip(engine::AudioClip::Create("music", 44100 * 300, 1, 44100));
    player->ownsClips = true;

    game.boxSquarePool = game.GetPoolGameObject("", false);
    game.boxSquareLongPool = game.GetPoolGameObject("", true);
    game.baseBoxSpeed = GameSettings::DEFAULT_BOX_SPEED;
    game.distanceMoving = 10.0f;
    game.ChangeSpeed(game.baseBoxSpeed);
    f.music->SetCanGenerateNextNote(true);
    f.music->SetCanStartGame(true);
    // Play as after the countdown: scrolling and the music running.
    game.gameState = GameState::PLAYING;
    game.currentTimeMusic = static_cast<float>(game.timeWaitBeforStart);
    game.leadInTime = game.timeMoving;
    game.RelayoutBoxes();
    game.isGameStarted = true;
    player->Play();
    return f;
}

int TilesInFlight(GameController& game) {
    int n = 0;
    for (SceneObjectPool& pool : game.AllBoxPools()) n += static_cast<int>(pool.activeObjects().size());
    return n;
}

// A freshly built field, filled: the first 5 s spawn until about 330 tiles are in flight. Each
// run of a benchmark (the library calls it several times, and once per repetition) starts on
// its own, so repetitions, minimum times and filters all time the same crowded field.
class FieldRun {
public:
    FieldRun() { Rebuild(); }
    ~FieldRun() { engine::World::Get().Reset(); }
    GameController& game() { return *field_.game; }
    // One loop frame; a field whose chart nears its end (about 270 s of frames) is rebuilt
    // with the timing paused, so no run ever steps an emptying field.
    void Step(benchmark::State& state) {
        if (framesLeft_-- <= 0) {
            state.PauseTiming();
            Rebuild();
            state.ResumeTiming();
        }
        engine::World::Get().Step(kFrame);
    }

private:
    void Rebuild() {
        static const bool once = [] {
            engine::Debug::SetConsoleOutput(false);
            std::string folder = "/tmp/fourlane-loop-bench-XXXXXX";
            if (mkdtemp(folder.data())) engine::Application::SetPersistentDataPath(folder);
            return true;
        }();
        (void)once;
        engine::World::Get().Reset();
        field_ = BuildField();
        for (int i = 0; i < kFillFrames; ++i) engine::World::Get().Step(kFrame);
        framesLeft_ = kSteadyFrames;
    }
    static constexpr int kFillFrames = 300;
    // The chart's notes reach to 280 s; the field stays full until about 278 s.
    static constexpr int kSteadyFrames = 15000;
    Field field_;
    int framesLeft_ = 0;
};

void BM_PlayLoopFrameWithAFullField(benchmark::State& state) {
    FieldRun run;
    int fewest = 1 << 30;
    for (auto _ : state) {
        run.Step(state);
        fewest = std::min(fewest, TilesInFlight(run.game()));
    }
    // The fewest tiles a timed frame had in flight (about 330).
    state.counters["tiles"] = fewest;
}
BENCHMARK(BM_PlayLoopFrameWithAFullField)->Unit(benchmark::kMicrosecond);

void BM_RelayoutOfAFullField(benchmark::State& state) {
    FieldRun run;
    for (auto _ : state) run.game().RelayoutBoxes();
    state.counters["tiles"] = TilesInFlight(run.game());
}
BENCHMARK(BM_RelayoutOfAFullField)->Unit(benchmark::kMicrosecond);

}  // namespace
