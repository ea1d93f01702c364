#pragma once
// An operation that finishes over several frames (scene load, web request, bundle load).
// Routines can wait for it by yielding it.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowSceneActivation_; }
    void setAllowSceneActivation(bool v) { allowSceneActivation_ = v; }
    int priority = 0;

    // Called once when the operation finishes (at once when it already has).
    void OnCompleted(std::function<void(AsyncOperation&)> cb) {
        if (done_)
            cb(*this);
        else
            completed_.push_back(std::move(cb));
    }

    // For the owner of the operation.
    void SetProgress(float p) { progress_ = p; }
    void Finish() {
        if (done_) return;
        done_ = true;
        progress_ = 1.0f;
        auto cbs = std::move(completed_);
        completed_.clear();
        for (auto& cb : cbs) cb(*this);
    }

private:
    float progress_ = 0;
    bool done_ = false;
    bool allowSceneActivation_ = true;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

}  // namespace engine
