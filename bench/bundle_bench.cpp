// Cost of opening a large asset bundle and reading one small asset from it, against reading
// the same bytes from a loose file. The bundle holds 20 MB: twenty 1 MB assets of incompressible
// bytes (stored, as images and audio are) and the 1 kB text asset that is read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/scene/AssetBundle.h"
#include "engine/scene/AssetBundleWriter.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

struct Files {
    fs::path folder;
    fs::path bundle;
    fs::path loose;
    std::string small;

    Files() {
        engine::Debug::SetConsoleOutput(false);
        folder = fs::temp_directory_path() / ("fourlane-bundle-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        std::mt19937 random(7);
        for (int i = 0; i < 1024; ++i) small.push_back(static_cast<char>('a' + random() % 26));
        engine::AssetBundleWriter writer("bench");
        for (int i = 0; i < 20; ++i) {
            std::string block(1 << 20, '\0');
            for (auto& c : block) c = static_cast<char>(random());
            writer.AddBytes("blocks/" + std::to_string(i) + ".bin", std::move(block));
        }
        writer.AddText("small.txt", small);
        bundle = folder / "big.bundle";
        loose = folder / "small.txt";
        if (!writer.WriteToFile(bundle.string())) std::abort();
        std::ofstream(loose, std::ios::binary) << small;
    }
    ~Files() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

const Files& TheFiles() {
    static const Files files;
    return files;
}

void BM_OpenTwentyMegabyteBundleAndReadOneKilobyte(benchmark::State& state) {
    const Files& f = TheFiles();
    for (auto _ : state) {
        auto bundle = engine::AssetBundle::LoadFromFile(f.bundle.string());
        auto asset = bundle->LoadAsset<engine::TextAsset>("small.txt");
        if (!asset || asset->text.size() != f.small.size()) state.SkipWithError("wrong asset");
        benchmark::DoNotOptimize(asset);
    }
}
BENCHMARK(BM_OpenTwentyMegabyteBundleAndReadOneKilobyte)->Unit(benchmark::kMicrosecond);

void BM_ReadOneKilobyteLooseFile(benchmark::State& state) {
    const Files& f = TheFiles();
    for (auto _ : state) {
        std::ifstream in(f.loose, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        if (s.size() != f.small.size()) state.SkipWithError("wrong file");
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_ReadOneKilobyteLooseFile)->Unit(benchmark::kMicrosecond);

}  // namespace
