/*
 * Reads a byte range of a file on another thread and delivers the result on the main thread in the
 * Update phase. Read starts the work through std::async and puts the operation on a pending list;
 * PollCompleted, run by a frame hook, moves each finished outcome into its operation and then
 * finishes it. The reading thread works on its own arguments and Outcome, so the list and the
 * operation's fields need no lock.
 */
#include "engine/scene/FileReadOperation.h"

#include <chrono>
#include <fstream>
#include <vector>

#include "engine/core/ProcessReset.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Main thread only: the reads not yet handed over.
std::vector<std::shared_ptr<FileReadOperation>>& Pending() {
    static std::vector<std::shared_ptr<FileReadOperation>> pending;
    // Reads of an earlier run are not handed to the next one.
    static const bool resetRegistered = ProcessReset::Register("FileReadOperation.Pending", [] { Pending().clear(); });
    (void)resetRegistered;
    return pending;
}

std::weak_ptr<int>& HookToken() {
    static std::weak_ptr<int> token;
    return token;
}

// The hook's lambda owns the token and HookToken only watches it, so the token expires once the
// hook is dropped, and the next Read adds a new hook.
void EnsureHook() {
    if (!HookToken().expired()) return;
    auto token = std::make_shared<int>(0);
    HookToken() = token;
    World::Get().AddHook(FramePhase::Update, [token] { FileReadOperation::PollCompleted(); });
}

FileReadOperation::Outcome ReadRange(const std::string& path, std::int64_t offset, std::int64_t size) {
    FileReadOperation::Outcome out;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        out.error = "cannot open " + path;
        return out;
    }
    const std::int64_t length = static_cast<std::int64_t>(in.tellg());
    // Comparing size with length - offset cannot overflow, as offset + size could. In a 10-byte
    // file, offset 4 takes a size up to 6, and offset 10 with size -1 succeeds with no bytes.
    if (offset < 0 || offset > length || (size >= 0 && size > length - offset)) {
        out.error = "the range " + std::to_string(offset) + "+" + std::to_string(size) + " lies outside " + path;
        return out;
    }
    const std::int64_t count = size < 0 ? length - offset : size;
    out.data.resize(static_cast<std::size_t>(count));
    in.seekg(offset);
    if (count > 0 && !in.read(out.data.data(), count)) {
        out.data.clear();
        out.error = "cannot read " + path;
    }
    return out;
}

}  // namespace

std::shared_ptr<FileReadOperation> FileReadOperation::Read(std::string path, std::int64_t offset, std::int64_t size) {
    EnsureHook();
    auto op = std::make_shared<FileReadOperation>(path, std::async(std::launch::async, ReadRange, path, offset, size));
    Pending().push_back(op);
    return op;
}

void FileReadOperation::PollCompleted() {
    auto& pending = Pending();
    // Taken first: a completion handler may start another read.
    std::vector<std::shared_ptr<FileReadOperation>> ready;
    for (auto it = pending.begin(); it != pending.end();) {
        if ((*it)->work_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            ready.push_back(*it);
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& op : ready) {
        // Does not wait, as the future is ready; get() works once per future, and the operation
        // has left the pending list.
        Outcome outcome = op->work_.get();
        op->data_ = std::move(outcome.data);
        op->error_ = std::move(outcome.error);
        op->Finish();
    }
}

}  // namespace engine
