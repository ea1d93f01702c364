/*
 * Compares the clip names of each listed map with the map's own name and logs the mismatches,
 * leaving the maps untouched.
 */
#include "gameplay/devtools/MapDataUnitTest.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "gameplay/stage/MapData.h"

namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

bool MapDataUnitTest::ClipMatchesMap(const std::string& clipName, const std::string& mapName) {
    // Without "_" find gives npos and substr keeps the whole name. "Forest_Inst" gives "forest",
    // which is found in "Dark_Forest" but not in "Cave".
    const std::string stem = Lower(clipName.substr(0, clipName.find('_')));
    return Lower(mapName).find(stem) != std::string::npos;
}

void MapDataUnitTest::CheckMapMusicFiles() const {
    engine::Debug::Log("TestAllMusicFileInMapData");
    for (const engine::Ref<MapData>& entry : listMap) {
        const MapData* map = entry.get();
        if (!map) {
            engine::Debug::LogError("MapDataUnitTest: an empty entry in the list of maps");
            continue;
        }
        const std::string& name = map->gameObject()->name();
        // The name test is an else branch because it reads the clip, which must exist first.
        if (!map->musicInst)
            engine::Debug::LogError("Chua gan file nhac cho map " + name);
        else if (!ClipMatchesMap(map->musicInst->name(), name))
            engine::Debug::LogError("File nhac inst gan vao map bi sai ten " + name);
        // Tested apart from the instrumental clip, so one run can report both.
        if (map->musicVoice && !ClipMatchesMap(map->musicVoice->name(), name))
            engine::Debug::LogError("File nhac voice gan vao map bi sai ten " + name);
    }
}
