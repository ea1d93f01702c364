#pragma once
// SelectTapAreaControlMode: the chooser a landscape song row opens before play. It offers two
// tap-area layouts, shows the chosen one (its lane images white and its button green, the other
// layout dimmed), keeps the choice in the level state for this run, and starts the row's song
// from its play button.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class GameLandscapeSongUI;

class SelectTapAreaControlMode : public engine::Component {
public:
    static inline engine::Ref<SelectTapAreaControlMode> ins;

    static constexpr engine::Color CHOSEN_BUTTON_COLOR{0.0f, 1.0f, 0.10980392f, 1.0f};  // 0, 255, 28

    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Image> left1, down1, up1, right1;
    engine::Ref<engine::Image> left2, down2, up2, right2;
    engine::Ref<engine::Image> imageButtonControl1, imageButtonControl2;
    engine::Ref<GameLandscapeSongUI> songUI;
    engine::Color dimColor{0.32156864f, 0.3137255f, 0.3137255f, 1.0f};  // 82, 80, 80

    void Awake() override { ins = this; }
    void OnDestroy() override {
        if (ins.get() == this) ins = nullptr;
    }
    // Shows the current choice.
    void Start() override;

    // Remembers the row and opens the panel.
    void Show(GameLandscapeSongUI* row);
    void Hide();
    void OnSelectControlMode1();
    void OnSelectControlMode2();
    // Starts the remembered row's song; nothing without one.
    void OnPlaySong();
    void RefreshControlMode(bool layout1Chosen);
};
