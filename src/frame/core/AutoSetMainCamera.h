#pragma once
// AutoSetMainCamera: gives its video player the scene's main camera when it is created.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/VideoPlayer.h"

class AutoSetMainCamera : public engine::Component {
public:
    engine::Ref<engine::VideoPlayer> videoPlayer;
    void Awake() override {
        if (videoPlayer) videoPlayer->targetCamera = engine::Camera::main();
    }
};
