// Writes a copy of the packaged folder with one generated long song added, for plays of any
// length (app::AddLongChart):
//
//   long_chart --out DIR [--minutes M] [--notes N] [--id ID]
//
// Play it with the packaged folder pointed at the copy:
//   FOURLANE_ASSETS_DIR=DIR fourlane --headless --song ID --bot
//   FOURLANE_ASSETS_DIR=DIR touch_file --song ID --out ID.touches
// Defaults: 20 minutes, 1,000 notes a minute less a few, id "marathon". DIR must not exist yet.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/LongChart.h"
#include "engine/platform/Application.h"

namespace fs = std::filesystem;

namespace {

const char* kUsage =
    "usage: long_chart --out DIR [--minutes M] [--notes N] [--id ID]\n"
    "  --out DIR      the new folder: a copy of the packaged folder with the song added\n"
    "  --minutes M    the song's length in minutes (default 20)\n"
    "  --notes N      the chart's notes (default 500 a minute)\n"
    "  --id ID        the song's id (default marathon)\n";

bool ReadNumber(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, id = "marathon";
    double minutes = 20.0, notes = -1.0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "long_chart: %s needs a value\n%s", arg.c_str(), kUsage);
            return 2;
        }
        const std::string value = argv[++i];
        if (arg == "--out") out = value;
        else if (arg == "--id") id = value;
        else if (arg == "--minutes" && ReadNumber(value, minutes) && minutes > 0) continue;
        else if (arg == "--notes" && ReadNumber(value, notes) && notes >= 1 && notes <= 1e7) continue;
        else {
            std::fprintf(stderr, "long_chart: bad option or value: %s %s\n%s", arg.c_str(), value.c_str(), kUsage);
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "long_chart: --out is required\n%s", kUsage);
        return 2;
    }
    std::error_code ec;
    if (fs::exists(out, ec)) {
        std::fprintf(stderr, "long_chart: %s exists already; nothing was written\n", out.c_str());
        return 2;
    }
    fs::copy(engine::Application::streamingAssetsPath(), out, fs::copy_options::recursive, ec);
    if (ec) {
        std::fprintf(stderr, "long_chart: cannot copy the packaged folder to %s: %s\n", out.c_str(),
                     ec.message().c_str());
        return 1;
    }
    app::LongChartOptions options;
    options.id = id;
    options.seconds = minutes * 60.0;
    options.notes = notes > 0 ? static_cast<int>(notes) : static_cast<int>(minutes * 500.0);
    if (const std::string error = app::AddLongChart(out, options); !error.empty()) {
        std::fprintf(stderr, "long_chart: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: song '%s', %.1f minutes, %d notes\n", out.c_str(), id.c_str(), minutes, options.notes);
    return 0;
}
