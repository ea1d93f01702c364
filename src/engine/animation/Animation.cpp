/*
 * Plays one clip at a time by adding frame time to `time_`. A null `current_` marks the component
 * as idle: Play sets it, while Stop and the end of a non-looping clip clear it.
 */
#include "engine/animation/Animation.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

std::shared_ptr<AnimationClip> Animation::GetClip(const std::string& name) const {
    for (const auto& c : clips)
        if (c && c->name == name) return c;
    if (clip && clip->name == name) return clip;
    return nullptr;
}

bool Animation::Play() {
    std::shared_ptr<AnimationClip> c = clip ? clip : (clips.empty() ? nullptr : clips.front());
    if (!c) return false;
    current_ = c;
    time_ = 0.0f;
    ++playCount_;
    return true;
}

bool Animation::Play(const std::string& name) {
    std::shared_ptr<AnimationClip> c = GetClip(name);
    if (!c) {
        Debug::LogWarning("Animation: no clip '" + name + "'");
        return false;
    }
    current_ = c;
    time_ = 0.0f;
    ++playCount_;
    return true;
}

void Animation::Stop() {
    current_ = nullptr;
    time_ = 0.0f;
}

const std::string& Animation::currentClipName() const {
    static const std::string none;
    return current_ ? current_->name : none;
}

void Animation::Start() {
    if (playAutomatically && !current_) Play();
}

void Animation::Update() {
    if (!current_) return;
    time_ += Time::deltaTime();
    if (time_ < current_->length) return;
    // A looping clip of length 0 ends here as well, because subtracting 0 would never bring
    // `time_` down. With length 2, a time of 4.5 wraps to 0.5.
    if (current_->loop && current_->length > 0.0f) {
        while (time_ >= current_->length) time_ -= current_->length;
    } else {
        // `time_` keeps its last value, so time() can report slightly more than the length.
        current_ = nullptr;
    }
}

}  // namespace engine
