#pragma once
// MapDataUnitTest: a development check of stage maps. On its first frame it checks that every
// map of listMap has an instrumental clip and that its clips are named after the map: the part
// of a clip's name before its first "_" (the whole name without one), in lower case, must be
// found in the map object's name in lower case ("Stage3_Forest" passes with "stage3_inst").
// A vocal clip is checked only when the map has one. Findings go to the engine log.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MapData;

class MapDataUnitTest : public engine::Component {
public:
    std::vector<engine::Ref<MapData>> listMap;

    void Start() override { CheckMapMusicFiles(); }
    // Empty entries are logged as errors and skipped.
    void CheckMapMusicFiles() const;
    // Whether the clip name's part before its first "_", in lower case, is in `mapName` lower-cased.
    static bool ClipMatchesMap(const std::string& clipName, const std::string& mapName);
};
