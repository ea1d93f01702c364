#pragma once
// Skin records a note tile reads. SpriteListData is the frames of one animated sprite;
// NoteSpriteList, on a note skin, gives per lane the animated icon, hold line and hold end of
// each side; NoteThemeData, on a note theme object, names the theme's tap-area, tap-tile and
// long-tile templates.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

struct SpriteListData {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

class NoteSpriteList : public engine::Component {
public:
    // One entry per lane.
    std::vector<SpriteListData> iconSpriteList;
    std::vector<SpriteListData> iconSpriteListOpponent;
    std::vector<SpriteListData> lineSpriteList;
    std::vector<SpriteListData> lineSpriteListOpponent;
    std::vector<SpriteListData> lineEndSpriteList;
    std::vector<SpriteListData> lineEndSpriteListOpponent;
};

class NoteThemeData : public engine::Component {
public:
    engine::Ref<engine::GameObject> tapArea;
    engine::Ref<engine::GameObject> shortNote;
    engine::Ref<engine::GameObject> longNote;
};
