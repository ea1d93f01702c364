/*
 * Gives each engine test its own data folder and puts process-wide state back on both sides of it.
 * SetUp points the persistent path at a new TempDir before running the resets, and TearDown resets
 * and closes the stores before that folder is deleted. Frames and RunFor then drive the world by
 * hand.
 */
#include "support/EngineFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Random.h"
#include "engine/scene/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace fs = std::filesystem;

namespace testsupport {

TempDir::TempDir() {
    const char* base = std::getenv("FOURLANE_TEST_TMP");
    fs::path root = base && *base ? fs::path(base) : fs::temp_directory_path();
    std::error_code ec;
    fs::create_directories(root, ec);
    std::random_device rd;
    // create_directory returns false for a name already taken, so a clash just draws another
    // number.
    for (int i = 0; i < 100; ++i) {
        fs::path p = root / ("t-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        if (fs::create_directory(p, ec)) {
            path_ = p.string();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder under " + root.string());
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void EngineTest::SetUp() {
    engine::Debug::SetConsoleOutput(std::getenv("FOURLANE_LOG_VERBOSE") != nullptr);
    data_ = new TempDir();
    engine::PlayerPrefs::DiscardAndClose();
    engine::Application::SetPersistentDataPath(data_->path());
    // Every process-wide state back to start-up: the engine's, then the tested folders'.
    RegisterSuiteResets();
    engine::ProcessReset::RunAll();
    // A fixed seed makes random draws repeat from run to run.
    engine::Random::InitState(12345);
}

void EngineTest::TearDown() {
    engine::ProcessReset::RunAll();
    engine::PlayerPrefs::DiscardAndClose();
    engine::Resources::UnloadAll();
    // Last, so nothing above works on a folder already removed.
    delete data_;
    data_ = nullptr;
}

void EngineTest::Frames(int count, double delta) {
    for (int i = 0; i < count; ++i) engine::World::Get().Step(delta);
}

void EngineTest::RunFor(double seconds, double delta) {
    // The 1e-9 margin keeps rounding in the summed deltas from costing an extra frame.
    double start = engine::Time::realtimeSinceStartupAsDouble();
    while (engine::Time::realtimeSinceStartupAsDouble() - start < seconds - 1e-9) engine::World::Get().Step(delta);
}

}  // namespace testsupport
