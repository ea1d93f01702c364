#pragma once
// GameVersionInfo: the version label ("version " + GAME_VERSION), written at its start.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class GameVersionInfo : public engine::Component {
public:
    static constexpr const char* Prefix = "version ";
    engine::Ref<engine::Text> gameVersionText;
    void Start() override;
};
