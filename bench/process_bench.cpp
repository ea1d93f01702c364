// The whole program, started as a user starts it: `fourlane --headless --song finale
// --difficulty hard --bot --json` (the longest demo song) against the same program's bare
// start-up (`--version`) and against decoding its music once, the least a play in a window
// must do. Each run is a fresh process (fork and exec, a fresh data folder); its cost is the
// CPU time it used (user + system, from wait4), which depends little on the machine's load,
// and the medians of the runs are compared. FOURLANE_BENCH_BINARY names another build of the
// program to measure (an older one, for a before and after). Aims, printed beside the ratios:
//   vs_version at most 2 (the play costs at most twice the bare start-up),
//   vs_decode at most 1.5 (the play costs at most 1.5 times decoding its music once).
// BM_ProcessPeakMemory gives the peak resident memory (ru_maxrss) of plays of generated
// charts: 10 minutes with 5,000 notes, 40 minutes with the same 5,000 notes, and 40 minutes
// with 20,000. The music is never decoded headless, so the peak grows with the notes
// (forty_same_notes_vs_ten about 1), not with the seconds of music.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "LongCharts.h"
#include "engine/platform/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

struct ProcessRun {
    bool ok = false;
    double cpuSeconds = 0;
    double peakMiB = 0;
};

// Runs the program with `args` (its output thrown away), `assets` as its packaged folder when
// given, and waits for it. Called in the spawner (below), never in the benchmark process.
ProcessRun RunDirectly(const std::vector<std::string>& args, const std::string& assets) {
    std::vector<char*> argv;
    const char* other = std::getenv("FOURLANE_BENCH_BINARY");
    std::string binary = other && *other ? other : FOURLANE_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        if (!assets.empty()) setenv("FOURLANE_ASSETS_DIR", assets.c_str(), 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ProcessRun run;
    if (pid < 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    return run;
}

// A child's peak memory (ru_maxrss) counts the memory of the process it was forked from: a
// program started from the benchmark, which holds copies of folders and decoded music, would
// report the benchmark's size. So the programs are started by a spawner forked while the
// benchmark process is still small (before main), which runs each request it reads from a
// pipe and writes back the figures.
class Spawner {
public:
    Spawner() {
        int request[2], reply[2];
        if (pipe(request) != 0 || pipe(reply) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(request[1]);
            close(reply[0]);
            Serve(request[0], reply[1]);
            _exit(0);
        }
        close(request[0]);
        close(reply[1]);
        to_ = request[1];
        from_ = reply[0];
    }
    ~Spawner() {
        if (to_ >= 0) close(to_);
        if (from_ >= 0) close(from_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }

    ProcessRun Run(const std::vector<std::string>& args, const std::string& assets) {
        ProcessRun run;
        std::string message = assets + '\n';
        for (const std::string& a : args) message += a + '\n';
        message += '\n';
        if (to_ < 0 || !WriteAll(to_, message) || !ReadAll(from_, &run, sizeof run)) return {};
        return run;
    }

private:
    static bool WriteAll(int fd, const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    static bool ReadAll(int fd, void* out, std::size_t size) {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = read(fd, static_cast<char*>(out) + done, size - done);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Requests: the assets folder, then one argument a line, then an empty line.
    static void Serve(int in, int out) {
        std::string buffer;
        char chunk[4096];
        for (;;) {
            const std::size_t end = buffer.find("\n\n");
            if (end == std::string::npos) {
                const ssize_t n = read(in, chunk, sizeof chunk);
                if (n <= 0) return;
                buffer.append(chunk, static_cast<std::size_t>(n));
                continue;
            }
            std::vector<std::string> lines;
            std::size_t at = 0;
            while (at <= end) {
                const std::size_t nl = buffer.find('\n', at);
                lines.push_back(buffer.substr(at, nl - at));
                at = nl + 1;
            }
            buffer.erase(0, end + 2);
            const std::string assets = lines.front();
            lines.erase(lines.begin());
            const ProcessRun run = RunDirectly(lines, assets);
            if (!WriteAll(out, std::string(reinterpret_cast<const char*>(&run), sizeof run))) return;
        }
    }

    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
};

Spawner& TheSpawner() {
    static Spawner spawner;
    return spawner;
}
// Forked before main, while the process is small.
[[maybe_unused]] const bool kSpawnerStarted = (TheSpawner(), true);

ProcessRun RunProgram(const std::vector<std::string>& args, const std::string& assets = {}) {
    return TheSpawner().Run(args, assets);
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// A fresh data folder for each play, so no run finds what the one before stored.
class DataFolders {
public:
    DataFolders() : root_(fs::temp_directory_path() / ("fourlane-process-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(root_);
    }
    ~DataFolders() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::string Fresh() {
        const fs::path dir = root_ / ("data-" + std::to_string(next_++));
        std::error_code ec;
        fs::remove_all(dir, ec);
        return dir.string();
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
    int next_ = 0;
};

DataFolders& Folders() {
    static DataFolders folders;
    return folders;
}

// The generated charts are the songs' only (normal) charts; the demo song is played on hard.
std::vector<std::string> PlayArgs(const std::string& song, const std::string& data, bool hard = false) {
    std::vector<std::string> args = {"--headless", "--song", song, "--bot", "--json", "--data-dir", data};
    if (hard) args.insert(args.end(), {"--difficulty", "hard"});
    return args;
}

void BM_ProcessPlayOfTheLongestSong(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    const std::string music = (fs::path(engine::Application::streamingAssetsPath()) / "MusicData" /
                               (std::string(benchcharts::kLongestSong) + ".mp3"))
                                  .string();
    std::vector<double> plays, versions, decodes, peaks, versionPeaks;
    for (auto _ : state) {
        const ProcessRun play = RunProgram(PlayArgs(benchcharts::kLongestSong, Folders().Fresh(), true));
        const ProcessRun version = RunProgram({"--version"});
        if (!play.ok || !version.ok) {
            state.SkipWithError("the program failed");
            break;
        }
        // Decoding the song's music once, in this process, on the CPU clock too.
        const double before = ThreadCpuSeconds();
        const auto clip = engine::AudioClip::LoadFromFile(music);
        if (!clip || !clip->data()) {
            state.SkipWithError("the music did not decode");
            break;
        }
        decodes.push_back(ThreadCpuSeconds() - before);
        state.SetIterationTime(play.cpuSeconds);
        plays.push_back(play.cpuSeconds);
        versions.push_back(version.cpuSeconds);
        peaks.push_back(play.peakMiB);
        versionPeaks.push_back(version.peakMiB);
    }
    if (plays.empty()) return;
    state.counters["play_ms"] = Median(plays) * 1e3;
    state.counters["version_ms"] = Median(versions) * 1e3;
    state.counters["decode_ms"] = Median(decodes) * 1e3;
    state.counters["vs_version"] = Median(plays) / Median(versions);
    state.counters["vs_decode"] = Median(plays) / Median(decodes);
    state.counters["peak_MiB"] = Median(peaks);
    state.counters["version_peak_MiB"] = Median(versionPeaks);
    state.SetLabel("aims: vs_version <= 2, vs_decode <= 1.5, peak_MiB <= 30");
}
BENCHMARK(BM_ProcessPlayOfTheLongestSong)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_ProcessPeakMemory(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    const fs::path assets = Folders().root() / "assets";
    if (!fs::exists(assets)) {
        fs::copy(engine::Application::streamingAssetsPath(), assets, fs::copy_options::recursive);
        benchcharts::AddLongChart(assets, "ten", 600.0, 5000);
        benchcharts::AddLongChart(assets, "forty", 2400.0, 5000);
        benchcharts::AddLongChart(assets, "fortydense", 2400.0, 20000);
    }
    std::vector<double> ten, forty, dense;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const ProcessRun a = RunProgram(PlayArgs("ten", Folders().Fresh()), assets.string());
        const ProcessRun b = RunProgram(PlayArgs("forty", Folders().Fresh()), assets.string());
        const ProcessRun c = RunProgram(PlayArgs("fortydense", Folders().Fresh()), assets.string());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!a.ok || !b.ok || !c.ok) {
            state.SkipWithError("a play failed");
            break;
        }
        ten.push_back(a.peakMiB);
        forty.push_back(b.peakMiB);
        dense.push_back(c.peakMiB);
    }
    if (ten.empty()) return;
    state.counters["ten_min_MiB"] = Median(ten);
    state.counters["forty_min_MiB"] = Median(forty);
    state.counters["forty_min_4x_notes_MiB"] = Median(dense);
    state.counters["forty_same_notes_vs_ten"] = Median(forty) / Median(ten);
    state.SetLabel("aim: forty_same_notes_vs_ten about 1 (memory grows with notes, not music seconds)");
}
BENCHMARK(BM_ProcessPeakMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
