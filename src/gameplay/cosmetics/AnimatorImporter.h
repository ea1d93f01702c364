#pragma once
// AnimatorImporter: the settings for turning sprite-sheet animations into character, note,
// splash-skin and game-over animations. They are data only: the running game reads none of
// them.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "frame/core/MappingKey.h"

namespace engine {
class GameObject;
}

enum class ImportAnimationType { Default = 0, Character = 1, Note = 3, SplashSkin = 4 };

struct AnimatorImporter {
    engine::Ref<engine::GameObject> gameOverPrefab;
    engine::Ref<engine::GameObject> notePrefab;
    engine::Ref<engine::GameObject> noteLongPrefab;
    engine::Ref<engine::GameObject> tapAreaPrefab;
    engine::Ref<engine::GameObject> splashSkinPrefab;
    std::vector<std::string> characterKeywords{"left", "right", "up", "down"};
    std::vector<MappingKey> mappingKeys;
    std::vector<MappingKey> animatorToCharacterJsonMapping;
    std::string idleStateName = "Idle";
    // None until set.
    std::optional<MappingKey> idleXmlFilter;
    bool isKeepOtherAnim = true;
    bool isStripAnim = false;
    int stripAnimStartOffset = 0;
    int stripAnimEndOffset = 0;
    bool isForceImport = true;
    bool isForceGameOver = false;
    bool isUseJsonCutAnim = true;
    ImportAnimationType animationType = ImportAnimationType::Default;
    bool isForceNoteLong = false;
    bool isForceTapArea = false;
    bool isUseImage = false;
};
