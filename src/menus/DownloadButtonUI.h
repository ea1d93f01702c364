#pragma once
// DownloadButtonUI: the download button of a song cell; `iconLoading` is its busy mark, shown
// while the song's map is being downloaded.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class DownloadButtonUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> iconLoading;
};
