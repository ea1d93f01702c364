// Writes a touch file (the input of `fourlane --touches`) that plays a chart's player notes:
// each note goes down a given number of milliseconds after it arrives at the perfect line, on
// its lane; taps go up 50 ms later, held notes when their end arrives.
//
//   touch_file --song ID [--difficulty D] [--mode MODE] [--offset-ms MS] [--out FILE]
//              [--data-dir DIR]
//
// The chart, its arrival times (note start plus the play's note time offset) and the lanes are
// taken from the play itself: the tool loads the song's game scene headless, as `fourlane
// --headless --song ID` does, and stops once the chart is read. Without --data-dir it runs in
// a fresh temporary data folder, so the built-in settings time the notes; give the player's
// folder to time them as that player's game would. Without --out the file goes to stdout.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "app/TouchFileGenerator.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "frame/core/GameLog.h"

namespace fs = std::filesystem;

namespace {

const char* kUsage =
    "usage: touch_file --song ID [--difficulty D] [--mode MODE] [--offset-ms MS] [--out FILE] [--data-dir DIR]\n"
    "  --song ID        the song of the packaged catalogue\n"
    "  --difficulty D   easy, normal (default), hard or hell\n"
    "  --mode MODE      game mode of the play (default FreePlay)\n"
    "  --offset-ms MS   milliseconds from each note's arrival to its touch, negative for early (default 0)\n"
    "  --out FILE       write the touch file here (default: stdout)\n"
    "  --data-dir DIR   the data folder whose settings time the play (default: a fresh temporary one)\n";

int Usage(const std::string& message) {
    std::fprintf(stderr, "touch_file: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// A fresh folder under the system's temporary folder, removed when the object goes.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device seed;
        std::error_code ec;
        for (int attempt = 0; attempt < 16 && path_.empty(); ++attempt) {
            const fs::path candidate = fs::temp_directory_path(ec) / ("touch_file-" + std::to_string(seed()));
            if (!ec && fs::create_directory(candidate, ec) && !ec) path_ = candidate;
        }
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

bool WriteFile(const std::string& path, const std::string& text, std::string& error) {
    // Written beside the target and renamed over it: a failed write leaves no half file.
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (out) out << text;
        out.flush();
        if (!out) {
            error = std::generic_category().message(errno);
            std::error_code ec;
            fs::remove(part, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(part, path, ec);
    if (ec) {
        error = ec.message();
        fs::remove(part, ec);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    app::HeadlessPlayOptions play;
    double offsetMs = 0;
    std::string out, dataDir;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (i + 1 >= argc) return Usage("unknown option or missing value: '" + engine::Debug::Printable(a) + "'");
        const std::string v = argv[++i];
        if (a == "--song") {
            play.songId = v;
        } else if (a == "--difficulty") {
            play.difficulty = v;
        } else if (a == "--mode") {
            play.mode = v;
        } else if (a == "--offset-ms") {
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), offsetMs);
            if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(offsetMs) ||
                std::fabs(offsetMs) > 10000)
                return Usage("--offset-ms needs a number of milliseconds from -10000 to 10000");
        } else if (a == "--out") {
            out = v;
        } else if (a == "--data-dir") {
            dataDir = v;
        } else {
            return Usage("unknown option '" + engine::Debug::Printable(a) + "'");
        }
    }
    if (play.songId.empty()) return Usage("--song is needed");

    engine::Debug::SetVerbose(false);
    GameLog::SetEnabled(false);
    ScratchFolder scratch;
    if (dataDir.empty()) {
        if (scratch.path().empty()) {
            std::fprintf(stderr, "touch_file: no temporary data folder could be made\n");
            return 1;
        }
        dataDir = scratch.path().string();
    }
    engine::Application::SetPersistentDataPath(dataDir);

    const app::GeneratedTouches made = app::GenerateTouchesForChart(play, offsetMs);
    engine::HeadlessHost::Shutdown();
    engine::World::Get().Reset();
    if (made.exitCode == 2) return Usage(made.error);
    if (made.exitCode != 0) {
        std::fprintf(stderr, "touch_file: %s\n", made.error.c_str());
        return 1;
    }

    const std::string text = made.script.ToText();
    if (out.empty()) {
        std::fputs(text.c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    std::string error;
    if (!WriteFile(out, text, error)) {
        std::fprintf(stderr, "touch_file: %s could not be written: %s\n", engine::Debug::Printable(out).c_str(),
                     error.c_str());
        return 1;
    }
    return 0;
}
