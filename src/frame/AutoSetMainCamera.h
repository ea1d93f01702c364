#pragma once
// AutoSetMainCamera: gives its video player the scene's main camera when it is created.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/VideoPlayer.h"

class AutoSetMainCamera : public engine::Component {
public:
    engine::Ref<engine::VideoPlayer> videoPlayer;
    void Awake() override {
        if (videoPlayer) videoPlayer->targetCamera = engine::Camera::main();
    }
};
