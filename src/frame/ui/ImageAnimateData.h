#pragma once
// ImageAnimateData: a named frame sequence that a sprite-sequence animation plays instead of
// its default frames when asked for that name.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

struct ImageAnimateData {
    std::string name;
    std::vector<std::shared_ptr<engine::Sprite>> spriteList;
};
