#pragma once
// FpsCounter: "v<version> FPS: <rate>", refreshed once a `_hudRefreshRate` seconds of real time
// with the rate of the frame at which the refresh falls (1 / its unscaled length, truncated),
// so a paused play still shows it. Shown only while the frame-rate and HUD switches are on.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class FpsCounter : public engine::Component {
public:
    static inline engine::Ref<FpsCounter> ins;

    engine::Ref<engine::Text> _fpsText;
    float _hudRefreshRate = 1.0f;
    bool isCounting = true;
    float nextRefreshTime = 0.0f;

    void Awake() override { ins = this; }
    void OnDestroy() override {
        if (ins.get() == this) ins = nullptr;
    }
    void Start() override;
    void Update() override;
    // Shows or hides the text's object.
    void ShowFPS(bool on);
};
