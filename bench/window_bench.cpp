// Cost of the window front end's drawing and of the software mixer, without a display: SDL's
// software renderer draws into a 540 x 960 surface. Aims: 50 labels whose text does not change
// cost at most twice 50 sprites (their pictures are kept, not set again each frame); mixing
// 32 playing sources runs at least 200 times faster than real time (the x_realtime counter).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/audio/Mixer.h"
#include "engine/core/ProcessReset.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/Screen.h"
#include "engine/render/SdlSceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "engine/core/World.h"

namespace {

constexpr int W = 540, H = 960;

// A surface to draw into, the scene renderer over it, and a camera; state put back after.
class Target {
public:
    Target() {
        engine::Debug::SetConsoleOutput(false);
        engine::ProcessReset::RunAll();
        engine::Screen::SetSize(W, H);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        scene_ = std::make_unique<engine::SdlSceneRenderer>(sdl_);
        engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    }
    ~Target() {
        scene_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
        engine::ProcessReset::RunAll();
    }
    void Draw() { scene_->Draw(); }
    engine::SdlSceneRenderer& scene() { return *scene_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::SdlSceneRenderer> scene_;
};

// `n` sprites of one 64 x 64 texture spread over the view.
void AddSprites(int n) {
    auto texture = std::make_shared<engine::Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) texture->SetPixel(x, y, {255, static_cast<std::uint8_t>(x * 4), 80, 255});
    auto sprite = engine::Sprite::Create(texture, {0, 0, 64, 64});
    for (int i = 0; i < n; ++i) {
        auto* go = engine::GameObject::Create("Sprite");
        go->transform()->setPosition({-2.5f + (i % 10) * 0.55f, -4.5f + (i / 10 % 18) * 0.5f, 0});
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->sprite = sprite;
        r->sortingOrder = i % 7;
    }
}

void BM_Draw1000Sprites(benchmark::State& state) {
    Target target;
    AddSprites(1000);
    for (auto _ : state) target.Draw();
}
BENCHMARK(BM_Draw1000Sprites)->Unit(benchmark::kMicrosecond);

void BM_Draw50Sprites(benchmark::State& state) {
    Target target;
    AddSprites(50);
    for (auto _ : state) target.Draw();
}
BENCHMARK(BM_Draw50Sprites)->Unit(benchmark::kMicrosecond);

void BM_Draw50UnchangedLabels(benchmark::State& state) {
    Target target;
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    for (int i = 0; i < 50; ++i) {
        auto* go = engine::GameObject::Create("Label");
        go->transform()->SetParent(canvas->transform(), false);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->sizeDelta = {160, 30};
        rt->setAnchoredPosition({-180.0f + (i % 3) * 180, -450.0f + (i / 3) * 54});
        auto* text = go->AddComponent<engine::Text>();
        text->text = "Score <color=#ffcc00>" + std::to_string(1000 + i) + "</color>";
        text->fontSize = 22;
    }
    target.Draw();  // the labels' pictures are set once here
    for (auto _ : state) target.Draw();
    state.counters["label_renders"] = target.scene().labelRenders();
}
BENCHMARK(BM_Draw50UnchangedLabels)->Unit(benchmark::kMicrosecond);

// One pull of 256 frames at 48 kHz with 32 sources playing: the music (44.1 kHz stereo) and 31
// sounds (24 kHz mono, as the packaged ones), so every voice is resampled.
void BM_Mix32Sources(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    engine::ProcessReset::RunAll();
    auto& mixer = engine::Mixer::Get();
    const int rate = mixer.sampleRate();
    auto tone = [](int frequency, int channels, int seconds) {
        std::vector<float> samples(static_cast<size_t>(frequency) * channels * seconds);
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>((i % 200) / 200.0 - 0.5) * 0.1f;
        return engine::AudioClip::Create("tone", samples, channels, frequency);
    };
    const auto music = tone(44100, 2, 20), sound = tone(24000, 1, 20);
    for (int i = 0; i < 32; ++i) {
        auto* source = engine::GameObject::Create("Source")->AddComponent<engine::AudioSource>();
        source->setClip(i == 0 ? music : sound);
        source->setLoop(true);
        source->Play();
    }
    constexpr int frames = 256;
    std::vector<float> out(frames * 2);
    for (auto _ : state) {
        mixer.Mix(out.data(), frames);
        benchmark::DoNotOptimize(out.data());
    }
    // Seconds of sound made per second of work.
    state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(state.iterations()) * frames / rate,
                                                      benchmark::Counter::kIsRate);
    engine::ProcessReset::RunAll();
}
BENCHMARK(BM_Mix32Sources)->Unit(benchmark::kMicrosecond);

}  // namespace
