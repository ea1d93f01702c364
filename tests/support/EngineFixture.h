#pragma once
// Test base: a fresh world, a fresh persistent data folder and a fixed clock per test; every
// process-wide state is put back (engine::ProcessReset) before and after each test.
#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// A unique empty folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Registers the process-wide resets of the folder a test program tests and of those below it;
// each test program has its own (tests/support/layers/<folder>.cpp).
void RegisterSuiteResets();

// The whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames on the fixed clock (60 frames a second unless given).
    void Frames(int count, double delta = 1.0 / 60.0);
    // Runs frames until `seconds` of real time have passed.
    void RunFor(double seconds, double delta = 1.0 / 60.0);

    const std::string& dataDir() const { return data_->path(); }

private:
    TempDir* data_ = nullptr;
};

}  // namespace testsupport
