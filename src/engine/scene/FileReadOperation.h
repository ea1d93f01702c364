#pragma once
// FileReadOperation: reads a local file (all of it, or a byte range) off the main thread and
// finishes on the main thread, like a web request. Packaged content (the assets folder) is read
// this way where the host would request it at its streaming-assets address. The bytes are
// handed over in the Update step of a frame, never inside the call that asked.
//
//   auto read = engine::FileReadOperation::Read(engine::Application::streamingAssetsPath() + "/x.png");
//   co_yield read;
//   if (read->succeeded()) Use(read->data());
//
// A missing or unreadable file, or a range past its end, finishes with an error text.
#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace engine {

class FileReadOperation : public AsyncOperation {
public:
    // `size` < 0: to the end of the file.
    static std::shared_ptr<FileReadOperation> Read(std::string path, std::int64_t offset = 0, std::int64_t size = -1);

    const std::string& path() const { return path_; }
    bool succeeded() const { return isDone() && error_.empty(); }
    // Empty while running and on success.
    const std::string& error() const { return error_; }
    const std::string& data() const { return data_; }

    // Hands over every read that has finished (the Update frame hook calls it).
    static void PollCompleted();

    struct Outcome {
        std::string data;
        std::string error;
    };
    FileReadOperation(std::string path, std::future<Outcome> work) : path_(std::move(path)), work_(std::move(work)) {}

private:
    std::string path_;
    // Written by the reading thread, taken over on the main thread once ready.
    std::future<Outcome> work_;
    std::string data_;
    std::string error_;
};

}  // namespace engine
