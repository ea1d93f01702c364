/*
 * Maps each feature switch to its short text code through a single switch statement.
 */
#include "services/FeatureSwitch.h"

// The result is a string literal, so the caller must not free it and may keep the pointer. No two
// cases share a code, and a new one should keep it that way, or two switches could not be told
// apart by their text.
const char* EnumDescription(FeatureSwitch value) {
    switch (value) {
    case FeatureSwitch::DEFAULT: return "ODEFAULT";
    case FeatureSwitch::NOTE_UP_MODE: return "ONOTEUP";
    case FeatureSwitch::TWO_BRAKKAN_MODE: return "OTWOBK";
    case FeatureSwitch::CHALLENGE_MODE: return "OCHALLEGE";
    case FeatureSwitch::TARNWICK_MODE: return "OTARNWICK";
    case FeatureSwitch::SHOOTING_GAME_MODE: return "OSHOOTINGG";
    case FeatureSwitch::CHARACTER_TEST_MODE: return "OCHARTEST";
    case FeatureSwitch::LUCKY_STAR_BOOST_ITEM: return "OLSBT";
    case FeatureSwitch::IS_CALL_API_REQUEST: return "ISCLLAPI";
    case FeatureSwitch::FOOD_MODE: return "FOOD_MODE";
    case FeatureSwitch::CHARACTER_TEST_MODE2: return "OCHARTEST2";
    case FeatureSwitch::FREE_PLAY_LANDSCAPE_MODE: return "OFPLMODE";
    case FeatureSwitch::CUSTOM_MAP_OR_SONG: return "CUSTOMMOS";
    case FeatureSwitch::CUSTON_SONG_OPTION_ENABLE: return "SONGOPTIONE";
    case FeatureSwitch::CUSTOM_HEALTH_BAR_ENABLE: return "CHEALTHBARE";
    case FeatureSwitch::CUSTOM_TOUCH_EFFECT_ENABLE: return "CTOUCHEFFE";
    case FeatureSwitch::CUSTOM_COMBO_TEXT_ENABLE: return "CCOMBOTE";
    case FeatureSwitch::ADJUST_LACENTY_ENABLE: return "ALACENTYE";
    case FeatureSwitch::SETTING_LANGUAGE_ENABLE: return "SLANGUAGEE";
    case FeatureSwitch::COUNT_DOWN_START_GAME_ENABLE: return "COUNTDOWNSGE";
    }
    // Reached for a value without a case above, such as a number cast to the enum. Callers must
    // check for null before building a std::string from the result.
    return nullptr;
}
