// The free-play search over a generated 5,000-song set, against a bare scan of the same names
// in the same run (lower-case copy of each name, substring find). vs_scan is the search's time
// over the scan's (aim: at most 3). The search looks at names, singers and ids, free of
// diacritics, in three passes; it starts over for every query here (no typing on).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "menus/ListSongController.h"
#include "menus/SongUI.h"
#include "songs/Song.h"

namespace {

const char* const kWords[] = {"Đường", "mưa", "love", "night", "Sunrise", "echo", "drift", "tình", "pulse", "blue",
                              "Hà Nội", "star", "river", "fire", "dream", "city"};
const char* const kQueries[] = {"a", "lo", "duong", "night city", "zzz"};

std::vector<std::shared_ptr<Song>> MakeSongs(int count) {
    std::vector<std::shared_ptr<Song>> songs;
    unsigned seed = 7;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) % 16u; };
    for (int i = 0; i < count; ++i) {
        auto s = std::make_shared<Song>();
        s->id = "song-" + std::to_string(i);
        s->songName = std::string(kWords[next()]) + " " + kWords[next()] + " " + std::to_string(i % 97);
        s->singer = std::string(kWords[next()]) + " Band";
        songs.push_back(s);
    }
    return songs;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

int Scan(const std::vector<std::shared_ptr<Song>>& songs, const std::string& query) {
    int hits = 0;
    for (const auto& s : songs) hits += Lower(s->songName).find(query) != std::string::npos ? 1 : 0;
    return hits;
}

struct Fixture {
    std::vector<std::shared_ptr<Song>> songs = MakeSongs(5000);
    ListSongController* list = nullptr;
    Fixture() {
        engine::GameObject* go = engine::GameObject::Create("List");
        go->SetActive(false);
        list = go->AddComponent<ListSongController>();
        ListSongController::UseFreePlaySongs(songs);
    }
    std::size_t Search(const std::string& q) {
        list->lastSearchQuery.clear();
        return list->SearchSongs(q).size();
    }
};

Fixture& F() {
    static Fixture f;
    return f;
}

void BM_SearchSongs(benchmark::State& state) {
    Fixture& f = F();
    for (auto _ : state)
        for (const char* q : kQueries) benchmark::DoNotOptimize(f.Search(q));
}
BENCHMARK(BM_SearchSongs)->Unit(benchmark::kMicrosecond);

void BM_BareScan(benchmark::State& state) {
    Fixture& f = F();
    for (auto _ : state)
        for (const char* q : kQueries) benchmark::DoNotOptimize(Scan(f.songs, q));
}
BENCHMARK(BM_BareScan)->Unit(benchmark::kMicrosecond);

// Both in turns within one benchmark, so the ratio comes from the same moments of the machine.
void BM_SearchVsScan(benchmark::State& state) {
    Fixture& f = F();
    using Clock = std::chrono::steady_clock;
    double search = 0, scan = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (const char* q : kQueries) benchmark::DoNotOptimize(f.Search(q));
        auto t1 = Clock::now();
        for (const char* q : kQueries) benchmark::DoNotOptimize(Scan(f.songs, q));
        auto t2 = Clock::now();
        search += std::chrono::duration<double>(t1 - t0).count();
        scan += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["vs_scan"] = scan > 0 ? search / scan : 0;
    state.counters["search_us"] = search * 1e6 / static_cast<double>(state.iterations());
    state.counters["scan_us"] = scan * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SearchVsScan)->Unit(benchmark::kMicrosecond);

}  // namespace
