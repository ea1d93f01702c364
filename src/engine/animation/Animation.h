#pragma once
// Named animation clips and the legacy animation component that plays them by name. A clip is
// a name and a length in seconds; the component plays one clip at a time on the game clock
// and stops at its end unless the clip loops.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct AnimationClip {
    std::string name;
    // Seconds of one pass.
    float length = 0.0f;
    bool loop = false;
};

class Animation : public Component {
public:
    std::vector<std::shared_ptr<AnimationClip>> clips;
    // The clip Play() without a name plays.
    std::shared_ptr<AnimationClip> clip;
    bool playAutomatically = true;

    void AddClip(std::shared_ptr<AnimationClip> c) {
        if (c) clips.push_back(std::move(c));
    }
    std::shared_ptr<AnimationClip> GetClip(const std::string& name) const;
    // Plays the default clip; false when there is none.
    bool Play();
    // Plays the clip of that name from its start; false (and nothing changes) when there is none.
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return current_ != nullptr; }
    const std::string& currentClipName() const;
    float time() const { return time_; }
    int playCount() const { return playCount_; }

    void Start() override;
    void Update() override;

private:
    std::shared_ptr<AnimationClip> current_;
    float time_ = 0.0f;
    int playCount_ = 0;
};

}  // namespace engine
