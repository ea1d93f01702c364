#pragma once
// ListCharacterController: the grid of characters of the character test mode. It fills its
// container from the character configuration, one CharacterItemUI per character in list
// order, after unlocking the default characters (the comma-separated ids of
// GameSettings::DEFAULT_UNLOCKED_CHARACTER_IDS, remote key "UNLOCKCID"). The grid is built once
// per screen: later loads do nothing.
//
// A CharacterItemUI shows the character's picture (keeping its aspect), a lock while the
// character is locked and a detail button once it is unlocked. The lock's button unlocks it
// with a rewarded ad (the character and the character test unlock of its first song are
// stored); a missing ad and a skipped one both toast "text_3001". The detail button makes the
// entry's position the level state's current character and opens the character's song list.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "gameplay/stage/CharacterConfig.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class CharacterItemUI : public engine::Component {
public:
    // The text of a failed or skipped unlock ad.
    static constexpr const char* NO_ADS_TEXT_ID = "text_3001";
    static constexpr const char* NO_ADS_TEXT = "No ads or network is not available, please try again later";

    // Opens the song list of a character (its position in the list and its data) in place of
    // the scene's character detail view (CharacterDetailUI::ins). Without either the detail
    // button only sets the current character (logged).
    static inline std::function<void(int position, const CharacterData& data)> showCharacterDetail;

    // The entry's position in the list.
    int id = 0;
    // Set in the template.
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> iconLock;
    engine::Ref<engine::GameObject> btnDetail;
    CharacterData data;

    // Remembers position and data, shows the picture and the lock or the detail button.
    void SetInfo(int position, const CharacterData& character);
    // The lock's button: a rewarded ad unlocks the character.
    void UnlockCharacter();
    // The detail button.
    void ShowCharacterDetail();

    // The rewarded ad's grant (public for the ad's callback).
    void OnUnlockAdRewarded();

private:
    void ShowLock(bool locked);
};

class ListCharacterController : public engine::Component {
public:
    // Set in the scene.
    std::shared_ptr<CharacterConfig> characterConfig;
    engine::Ref<CharacterItemUI> itemPrefab;
    engine::Ref<engine::GameObject> container;
    // The grid was built.
    bool isLoaded = false;

    // Builds the grid once; later calls do nothing.
    void LoadListCharacter();
    // Unlocks the default characters that the configuration carries, each with the character
    // test unlock of its first song; ids no character carries are ignored.
    void UnlockCharacterDefault();
};

// Stores a character of the character test as unlocked, with the character test unlock of its
// first song (a character without songs gets the character unlock only, logged).
void UnlockTestCharacter(const CharacterData& character);

// The prefab field loaders of both components.
void RegisterListCharacterTypes();
