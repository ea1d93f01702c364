// Cost of the headless frame loop and of routine resumption.
#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlaybackClock.h"
#include "engine/World.h"

namespace {

class Spinner : public engine::Component {
public:
    void Update() override { transform()->Translate({0.001f, 0, 0}); }
};

class Host : public engine::Component {};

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
