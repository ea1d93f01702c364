#pragma once
// GameVersionInfo: the version label ("version " + GAME_VERSION), written at its start.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"

class GameVersionInfo : public engine::Component {
public:
    static constexpr const char* Prefix = "version ";
    engine::Ref<engine::Text> gameVersionText;
    void Start() override;
};
