#pragma once
// ColorFromVideo: tints a sprite in step with a music video from a list of colours and video
// times recorded once in the authoring tool. In the game it replays: each frame, while the
// video is before the last recorded time, the next colour whose time the video has passed is
// applied (at most one step a frame). Recording reads decoded video frames, which exist only
// in the authoring tool, so outside it an empty list does nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VideoPlayer.h"

class ColorFromVideo : public engine::Component {
public:
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::SpriteRenderer> rend;
    std::vector<engine::Color> Colors;
    std::vector<double> ColorTimes;
    int deltaColorChange = 5;
    engine::Ref<engine::SpriteRenderer> targetSpriteRenderer;

    void Start() override;
    void Update() override;
    bool isReplaying() const { return replaying_; }

private:
    bool replaying_ = false;
    size_t index_ = 0;
};
