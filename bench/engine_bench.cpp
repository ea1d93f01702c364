// Cost of the headless frame loop and of routine resumption.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/audio/PlaybackClock.h"
#include "engine/core/World.h"

namespace {

class Spinner : public engine::Component {
public:
    void Update() override { transform()->Translate({0.001f, 0, 0}); }
};

class Host : public engine::Component {};

// A pooled tile's shape: an updating behaviour, a late one and a plain one.
class Follower : public engine::Component {
public:
    void LateUpdate() override { transform()->Translate({0, 0.001f, 0}); }
};
class Plain : public engine::Component {};

engine::GameObject* Tile() {
    auto* go = engine::GameObject::Create("tile");
    go->AddComponent<Spinner>();
    go->AddComponent<Follower>();
    go->AddComponent<Plain>();
    return go;
}

engine::Routine Forever() {
    for (;;) co_yield nullptr;
}

void BM_FrameWith2000UpdatingObjects(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    auto& world = engine::World::Get();
    world.Reset();
    for (int i = 0; i < 2000; ++i) engine::GameObject::Create("o")->AddComponent<Spinner>();
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
    world.Reset();
}
BENCHMARK(BM_FrameWith2000UpdatingObjects)->Unit(benchmark::kMicrosecond);

// A frame of 200 active tiles with 4,000 inactive pooled ones beside them (each started once,
// then put back), against the 200 alone (`vs_200_active`; aim: below 1.05, the pool adds under
// 5 %). The two are timed in turns, ten runs of 2,000 frames each with the pool there and
// without it, and the fastest run of each is compared, which keeps the machine's other work
// out of the ratio.
void BM_FrameWith4000InactivePooledObjects(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    auto& world = engine::World::Get();
    const auto timeFrames = [&world] {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 2000; ++i) world.Step(1.0 / 60);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 2000;
    };
    std::vector<engine::GameObject*> pool;
    const auto fillPool = [&] {
        for (int i = 0; i < 4000; ++i) pool.push_back(Tile());
        world.Step(1.0 / 60);
        for (auto* go : pool) go->SetActive(false);
        world.Step(1.0 / 60);
    };
    const auto emptyPool = [&] {
        for (auto* go : pool) engine::Object::Destroy(go);
        pool.clear();
        world.Step(1.0 / 60);
    };
    world.Reset();
    for (int i = 0; i < 200; ++i) Tile();
    world.Step(1.0 / 60);
    double alone = 1e9, full = 1e9;
    for (int run = 0; run < 10; ++run) {
        alone = std::min(alone, timeFrames());
        fillPool();
        full = std::min(full, timeFrames());
        emptyPool();
    }
    fillPool();
    for (auto _ : state) world.Step(1.0 / 60);
    state.counters["vs_200_active"] = full / alone;
    state.counters["us_200_active"] = alone * 1e6;
    world.Reset();
}
BENCHMARK(BM_FrameWith4000InactivePooledObjects)->Unit(benchmark::kMicrosecond);

void BM_ResumeRoutines(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    auto& world = engine::World::Get();
    world.Reset();
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) host->StartCoroutine(Forever());
    for (auto _ : state) world.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * n);
    world.Reset();
}
BENCHMARK(BM_ResumeRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Turning an input moment into song time: done for every touch event while judging.
void BM_SongTimeAt(benchmark::State& state) {
    auto& clock = engine::PlaybackClock::Get();
    clock.Reset();
    clock.ConfigureDevice(48000, 1024, 0);
    for (int i = 1; i <= 64; ++i) clock.RecordCallback(i * 1024, 0.5 + i * 1024 / 48000.0);
    engine::PlaybackClock::SourceSnapshot song;
    song.mixedFrame = 64 * 1024;
    song.position = 1.0;
    song.secondsPerFrame = 1.0 / 48000;
    song.running = true;
    clock.SetSong(song);
    double t = 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(clock.SongTimeAt(t));
        t += 1e-6;
    }
    clock.Reset();
}
BENCHMARK(BM_SongTimeAt);
