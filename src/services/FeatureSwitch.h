#pragma once
// FeatureSwitch: the ids of the remote feature switches that show or hide scene objects. The
// description of a member is the remote configuration key of its switch
// (GameUtils::GetEnumDescription(FeatureSwitch::CHALLENGE_MODE) is "OCHALLEGE").
// Scene data stores the values, so they stay as they are, including the jump from 16 to 1000;
// the member names and keys keep their historical spellings ("CUSTON", "LACENTY", "OCHALLEGE").
#include <cstdint>

enum class FeatureSwitch : int32_t {
    DEFAULT = 0,
    NOTE_UP_MODE = 1,
    TWO_BRAKKAN_MODE = 2,
    CHALLENGE_MODE = 3,
    TARNWICK_MODE = 4,
    SHOOTING_GAME_MODE = 5,
    CHARACTER_TEST_MODE = 6,
    LUCKY_STAR_BOOST_ITEM = 7,
    IS_CALL_API_REQUEST = 8,
    FOOD_MODE = 9,
    CHARACTER_TEST_MODE2 = 10,
    FREE_PLAY_LANDSCAPE_MODE = 11,
    CUSTOM_MAP_OR_SONG = 12,
    CUSTON_SONG_OPTION_ENABLE = 13,
    CUSTOM_HEALTH_BAR_ENABLE = 14,
    CUSTOM_TOUCH_EFFECT_ENABLE = 15,
    CUSTOM_COMBO_TEXT_ENABLE = 16,
    ADJUST_LACENTY_ENABLE = 1000,
    SETTING_LANGUAGE_ENABLE = 1001,
    COUNT_DOWN_START_GAME_ENABLE = 1002,
};

// The remote key of a switch; nullptr for a value that is no member (its key is then empty).
const char* EnumDescription(FeatureSwitch value);
