/*
 * Checks the game settings in three layers: the static fields with their default values, the list
 * of field descriptions that finds a field by name, and the remote table that ties a short key to
 * a field. Both lists hold typed pointers to the same static fields, so a write through a remote
 * row shows up in the named field and in the lookups by name. As these fields are shared by the
 * whole process, the fixture puts the defaults back after each test. The default tests therefore
 * count on the tests before them having been cleaned up.
 */
#include "frame/core/GameSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The reset runs after a test rather than before it, and also when an assertion has ended the test
// early. A test may thus change fields freely without restoring them.
class GameSettingsTest : public ::testing::Test {
protected:
    void TearDown() override { GameSettings::ResetToDefaults(); }
};

// One row of a default table. It keeps the address of the field, not a copy, so the value is read
// when the loop compares it. The name is there for the failure message, since a bare number would
// not tell which row was wrong.
template <class T>
struct DefaultCase {
    const char* name;
    const T* field;
    T expected;
};

// A changed default has to be changed here as well. The rows only cover the fields listed, so a
// new setting is not checked until it gets a row.
TEST_F(GameSettingsTest, IntDefaults) {
    const std::vector<DefaultCase<int>> cases{
        {"IS_SHOW_FORCE_UPDATE", &GameSettings::IS_SHOW_FORCE_UPDATE, 0},
        {"FORCE_UPDATE_WEEK", &GameSettings::FORCE_UPDATE_WEEK, -1},
        {"ENABLE_LOAD_SONG_DATA_ADS", &GameSettings::ENABLE_LOAD_SONG_DATA_ADS, 1},
        {"SONG_DATA_EXPIRE_HOURS", &GameSettings::SONG_DATA_EXPIRE_HOURS, 48},
        {"SONG_ASSET_EXPIRE_HOURS", &GameSettings::SONG_ASSET_EXPIRE_HOURS, 72},
        {"IS_CALL_API_REQUEST", &GameSettings::IS_CALL_API_REQUEST, 0},
        {"SCENE_ADS_MIN_PLAY_COUNT", &GameSettings::SCENE_ADS_MIN_PLAY_COUNT, 2},
        {"INTERSTITIAL_INTERVAL_MINUTES", &GameSettings::INTERSTITIAL_INTERVAL_MINUTES, 60},
        {"INTERSTITIAL_GAP_MAIN_SECONDS", &GameSettings::INTERSTITIAL_GAP_MAIN_SECONDS, 5},
        {"INTERSTITIAL_GAP_OTHER_SECONDS", &GameSettings::INTERSTITIAL_GAP_OTHER_SECONDS, 60},
        {"NUM_LEVEL_SHOW_BANNER_IN_GAME", &GameSettings::NUM_LEVEL_SHOW_BANNER_IN_GAME, 20},
        {"NUM_PLAY_TO_SHOW_APP_OPEN_ADS", &GameSettings::NUM_PLAY_TO_SHOW_APP_OPEN_ADS, 5},
        {"CLOUD_ADS_BANNER_EXPIRE_HOURS", &GameSettings::CLOUD_ADS_BANNER_EXPIRE_HOURS, 24},
        {"ADS_TO_UNLOCK_SONG", &GameSettings::ADS_TO_UNLOCK_SONG, 0},
        {"CHARACTER_TEST_MODE_UNLOCK_WEEK", &GameSettings::CHARACTER_TEST_MODE_UNLOCK_WEEK, -1},
        {"MAX_WEEK_SHOWN", &GameSettings::MAX_WEEK_SHOWN, 100000},
        {"WEEK_SORT_ORDER", &GameSettings::WEEK_SORT_ORDER, 123456789},
        {"MODE_SELECT_VERSION", &GameSettings::MODE_SELECT_VERSION, 2},
        {"GAME_RESULT_VERSION", &GameSettings::GAME_RESULT_VERSION, 0},
        {"DEFAULT_DIFFICULTY", &GameSettings::DEFAULT_DIFFICULTY, 1},
        {"START_COIN", &GameSettings::START_COIN, 100},
        {"COIN_BONUS_CLEAR_WEEK", &GameSettings::COIN_BONUS_CLEAR_WEEK, 8},
        {"COIN_BONUS_CHALLENGE", &GameSettings::COIN_BONUS_CHALLENGE, 15},
        {"COIN_UNLOCK_SONG", &GameSettings::COIN_UNLOCK_SONG, 120},
        {"COIN_INCREASE_PER_SONG", &GameSettings::COIN_INCREASE_PER_SONG, 60},
        {"COIN_UNLOCK_CHARACTER", &GameSettings::COIN_UNLOCK_CHARACTER, 180},
        {"GACHA_DROP_RANGE", &GameSettings::GACHA_DROP_RANGE, 20},
        {"CUSTOM_MAP_ENABLE", &GameSettings::CUSTOM_MAP_ENABLE, 2},
        {"CUSTOM_SONG_ENABLE", &GameSettings::CUSTOM_SONG_ENABLE, 3},
        {"MAX_HEALTH", &GameSettings::MAX_HEALTH, 30},
        {"MAX_HOLD_NOTE_LENGTH", &GameSettings::MAX_HOLD_NOTE_LENGTH, 3},
        {"MIDI_STEP_PER_LANE", &GameSettings::MIDI_STEP_PER_LANE, 6},
        {"FOOD_MAX_HEALTH", &GameSettings::FOOD_MAX_HEALTH, 100},
        {"HELL_MIN_HP_REMAIN", &GameSettings::HELL_MIN_HP_REMAIN, 5},
        {"SCORE_SCALE", &GameSettings::SCORE_SCALE, 200},
        {"DEFAULT_QUALITY_LEVEL", &GameSettings::DEFAULT_QUALITY_LEVEL, 2},
        {"MAX_LOADING_TIME", &GameSettings::MAX_LOADING_TIME, 10},
        {"MAX_LATENCY_TIME", &GameSettings::MAX_LATENCY_TIME, 1000},
        {"SETTING_LANGUAGE_ENABLE", &GameSettings::SETTING_LANGUAGE_ENABLE, 1},
    };
    // EXPECT instead of ASSERT lets the loop go on, so one run names all the rows that differ.
    for (const auto& c : cases) EXPECT_EQ(*c.field, c.expected) << c.name;
}

// Floats are compared with EXPECT_FLOAT_EQ, which allows a few units in the last place.
// CONSENT_ENABLE belongs here although it reads like a switch: its field is a float, and a pointer
// to it would not fit the int table.
TEST_F(GameSettingsTest, FloatDefaults) {
    const std::vector<DefaultCase<float>> cases{
        {"ADS_VOLUME", &GameSettings::ADS_VOLUME, 0.5f},
        {"COIN_BOOST_BY_ADS_RATIO", &GameSettings::COIN_BOOST_BY_ADS_RATIO, 3.0f},
        {"DEFAULT_BOX_SPEED", &GameSettings::DEFAULT_BOX_SPEED, 6.25f},
        {"DEFAULT_BOX_SIZE", &GameSettings::DEFAULT_BOX_SIZE, 1.6f},
        {"BOX_TOUCH_OFFSET", &GameSettings::BOX_TOUCH_OFFSET, 1.5f},
        {"DELTA_TIME_PLAY_MUSIC", &GameSettings::DELTA_TIME_PLAY_MUSIC, 0.05f},
        {"DELTA_TIME_DEFAULT", &GameSettings::DELTA_TIME_DEFAULT, 0.175f},
        {"TIME_BEFORE_NOTE_CHECK", &GameSettings::TIME_BEFORE_NOTE_CHECK, 0.01f},
        {"BOOST_SPEED_DOWN_FACTOR", &GameSettings::BOOST_SPEED_DOWN_FACTOR, 0.8f},
        {"CHARACTER_TEST_TIME_OFFSET", &GameSettings::CHARACTER_TEST_TIME_OFFSET, 0.0f},
        {"DEFAULT_CAMERA_WIDTH", &GameSettings::DEFAULT_CAMERA_WIDTH, 3.2f},
        {"FOOD_EXCERPT_LENGTH", &GameSettings::FOOD_EXCERPT_LENGTH, 30.0f},
        {"LOADING_ANIM_TIME", &GameSettings::LOADING_ANIM_TIME, 0.1f},
        {"TAP_LINE_POSITION_Y", &GameSettings::TAP_LINE_POSITION_Y, -3.6f},
        {"TAP_LINE_POSITION_Y_LOW", &GameSettings::TAP_LINE_POSITION_Y_LOW, -4.5f},
        {"TAP_LINE_POSITION_Y_HIGH", &GameSettings::TAP_LINE_POSITION_Y_HIGH, -2.0f},
        {"LANDSCAPE_TAP_LINE_POSITION_Y", &GameSettings::LANDSCAPE_TAP_LINE_POSITION_Y, -2.7f},
        {"TWO_PLAYER_TAP_LINE_POSITION_Y", &GameSettings::TWO_PLAYER_TAP_LINE_POSITION_Y, 4.2f},
        {"SHOOTING_TAP_LINE_POSITION_Y", &GameSettings::SHOOTING_TAP_LINE_POSITION_Y, -2.2f},
        {"DEFAULT_LATENCY", &GameSettings::DEFAULT_LATENCY, 400.0f},
        {"CONSENT_ENABLE", &GameSettings::CONSENT_ENABLE, 0.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(*c.field, c.expected) << c.name;
}

// Text fields go through the table. The flag and the colour are of other types and are checked one
// by one below it. The starter characters are one comma-separated text, so three ids show as two
// commas, and a fourth id would make the count 3.
TEST_F(GameSettingsTest, TextAndFlagDefaults) {
    const std::vector<DefaultCase<std::string>> cases{
        {"GAME_VERSION", &GameSettings::GAME_VERSION, "4.6.0"},
        {"DEFAULT_LAST_SONG_ID", &GameSettings::DEFAULT_LAST_SONG_ID, ""},
        {"PRIVACY_POLICY_URL", &GameSettings::PRIVACY_POLICY_URL, ""},
        {"NEW_VERSION_MESSAGE", &GameSettings::NEW_VERSION_MESSAGE,
         "We have new version of {song_name} of {week_name}, do you want to try?"},
        {"CONTACT_ADMIN_COUNTRIES", &GameSettings::CONTACT_ADMIN_COUNTRIES, "CN"},
        {"TUTORIAL_SONG_ID", &GameSettings::TUTORIAL_SONG_ID, ""},
        {"SONG_DATA_URL", &GameSettings::SONG_DATA_URL, ""},
        {"ADS_REWARDED_ID", &GameSettings::ADS_REWARDED_ID, ""},
        {"DEFAULT_GUN_ID", &GameSettings::DEFAULT_GUN_ID, "gun-1"},
    };
    for (const auto& c : cases) EXPECT_EQ(*c.field, c.expected) << c.name;

    EXPECT_FALSE(GameSettings::AUTO_PLAY_FLAG);
    // The colour is given as bytes divided by 255, so red 160 becomes about 0.627 and green 221
    // about 0.867.
    EXPECT_EQ(GameSettings::TAB_ACTIVE_COLOR, engine::Color(160 / 255.0f, 221 / 255.0f, 1.0f, 1.0f));
    // The described addresses keep their paths whatever host serves them.
    EXPECT_TRUE(GameSettings::TOUCH_EFFECT_CLOUD_URL.ends_with(
        "/TouchEffectResourceCollection/4.5/com.quorvaneworks.Brenvoss/Android/TouchEffectResourceCollection"));
    EXPECT_TRUE(GameSettings::SONG_DATA_ADS_URL.ends_with("/SongData/4.5/com.pellornworks.Brenvoss.songdata/Android"));
    // Three starter characters.
    EXPECT_EQ(std::count(GameSettings::DEFAULT_UNLOCKED_CHARACTER_IDS.begin(),
                         GameSettings::DEFAULT_UNLOCKED_CHARACTER_IDS.end(), ','),
              2);
}

// The two lists have no link but the index, so an entry put into or taken out of one must be
// matched at the same place in the other. Eight of the eleven pairs are spelled out; the other
// three are covered by the size check alone.
TEST_F(GameSettingsTest, LanguageCodesAndNamesPairByIndex) {
    const auto& codes = GameSettings::LANGUAGE_CODES;
    const auto& names = GameSettings::LANGUAGE_NAMES;
    ASSERT_EQ(codes.size(), 11u);
    // Equal sizes are asserted first, because the loop uses a position found in codes to index
    // names.
    ASSERT_EQ(names.size(), codes.size());
    const std::vector<std::pair<std::string, std::string>> pairs{
        {"de", "Deutsch"}, {"en", "English"},       {"es", "Español"},     {"ja", "日本語"},
        {"ko", "한국어"},  {"ru", "русский язык"}, {"vi", "Tiếng Việt"}, {"zh-CN", "繁體中文"},
    };
    for (const auto& [code, name] : pairs) {
        const auto at = std::find(codes.begin(), codes.end(), code);
        // Must stop the test: with the code not found, the index below would be codes.size(), one
        // past the last name.
        ASSERT_NE(at, codes.end()) << code;
        EXPECT_EQ(names[at - codes.begin()], name) << code;
    }
    // The ends are pinned too, so reordering both lists together fails here even though the pairs
    // would still match.
    EXPECT_EQ(codes.front(), "de");
    EXPECT_EQ(codes.back(), "zh-CN");
}

// The lookup has to return the very entry of the list, not an equal copy, as the addresses are
// compared.
TEST_F(GameSettingsTest, FieldNamesAreUniqueAndFound) {
    std::set<std::string> seen;
    for (const SettingField& f : GameSettings::Fields()) {
        // insert gives false in second when the name is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(seen.insert(f.field).second) << "duplicate field " << f.field;
        EXPECT_EQ(GameSettings::FindField(f.field), &f) << f.field;
    }
    EXPECT_EQ(GameSettings::FindField("NO_SUCH_SETTING"), nullptr);
    // MAX_HEALTH exists, so this null shows that upper and lower case count in a name.
    EXPECT_EQ(GameSettings::FindField("max_health"), nullptr);
}

// The remote reader's key types: every key it reads as a float, a text or a colour; all others are
// integers.
const std::set<std::string> kFloatKeys{
    "DBSPEED",   "DBSIZE",     "DTPMUSIC",   "DTCDEF",      "MINTCF",     "MINDCF",     "OBOXT",
    "LINEPOSY",  "LINEPOSYHI", "LINEPOSYLOW", "PLINEPOSY",  "LINEPOSYOLOW", "MINTSOAMN", "MAXMTTAREA",
    "TIMEUDAR",  "TIMEMRBAR",  "TIMEB2NCI",  "TIMEFOODS",   "TIMECTS",    "CAMDEFWITH", "TIMEYTLOAD",
    "ADSVOLUME", "TBDBSPEED",  "TBLINEPY",   "TBMINTCF",    "TBMINDCF",   "MTSMN",      "MTMNCL",
    "OPTPY",     "OTMUMT",     "OTTOBFV",    "VOICEBEFORE", "VOICEAFTER", "ANIMTIME",   "DLATENCYBT",
    "COINBRBA",  "GDPRENABLE",
};
// These sets may hold keys the table has no row for: CREDITURL is listed here, yet a later test
// demands its absence. Only the rows of the table are walked, so such extra keys do no harm.
const std::set<std::string> kStringKeys{
    "COUNTRYNCA", "TUTOSID", "CHACU",     "HEACU",     "NOTCU",     "TOUEU",    "CBTCU",
    "CDSGCU",     "SONGDTURL", "SONGDTAURL", "UNLOCKCID", "CSDISU",  "CSFBU",    "CSTTU",
    "CSYTU",      "POLICYURL", "WEEKIDHNV", "NEWVGURL",  "NEWVGDM",   "NEWVGFUURL", "DSONGATU",
    "ADSBANNER",  "ADSFULLID", "ADSOPENID", "ADSREFULL", "ADSREWARD", "CREDITURL",
};
// A key in none of the three sets is expected to be an integer. A new row on a float, text or
// colour field thus needs its key added to the matching set, or the type check fails.
const std::set<std::string> kColorKeys{"maColor", "disColor", "brColor", "buColor", "daColor"};

// Walks the table from each row to its field and back. A field holds one remote key and the row's
// key must equal it, while the keys themselves are unique, so two rows can't fill the same field.
TEST_F(GameSettingsTest, RemoteTableHasEachKeyOnceOnAFieldOfTheReadType) {
    std::set<std::string> keys;
    for (const RemoteSettingEntry& e : GameSettings::RemoteTable()) {
        const std::string key = e.remoteKey;
        EXPECT_TRUE(keys.insert(key).second) << "duplicate key " << key;
        EXPECT_LE(key.size(), 12u) << key;

        const SettingField* f = GameSettings::FindField(e.field);
        // Stops the test when the row names an unknown field, since f is dereferenced right after.
        ASSERT_NE(f, nullptr) << key << " names no field " << e.field;
        // Equal refs mean the same pointer type and the same address: the row writes to the very
        // field that its name stands for.
        EXPECT_EQ(f->ref, e.ref) << key;
        // Asserted because building a std::string from a null pointer is undefined.
        ASSERT_NE(f->remoteKey, nullptr);
        EXPECT_EQ(std::string(f->remoteKey), key);

        // The sets are asked in turn and the first hit decides. DBSPEED is in the float set and
        // gives Float; MAXHEL is in none and falls through to Int.
        const SettingKind expected = kFloatKeys.count(key)    ? SettingKind::Float
                                     : kStringKeys.count(key) ? SettingKind::String
                                     : kColorKeys.count(key)  ? SettingKind::Color
                                                              : SettingKind::Int;
        EXPECT_EQ(e.kind(), expected) << key << " -> " << e.field << " is " << ToString(e.kind());
    }
}

// Pins the pairing of key and field by text. The other table test would still pass if two integer
// keys swapped their fields, as it compares types and addresses but not which key belongs where.
TEST_F(GameSettingsTest, RemoteKeysUseTheReaderSpelling) {
    const std::vector<std::pair<std::string, std::string>> expected{
        {"TBMUW", "TWO_PLAYER_MODE_UNLOCK_WEEK"},
        {"TWMUW", "TARNWICK_MODE_UNLOCK_WEEK"},
        {"TBLINEPY", "TWO_PLAYER_TAP_LINE_POSITION_Y"},
        {"TBMINTCF", "TWO_PLAYER_MIN_TIME_CHANGE_FOCUS"},
        {"TBMINDCF", "TWO_PLAYER_MIN_DELAY_CHANGE_FOCUS"},
        {"NCOINBESTW", "COIN_BONUS_TARNWICK"},
        {"NATUSONG", "ADS_TO_UNLOCK_SONG"},
        {"MAXHEL", "MAX_HEALTH"},
        {"OBOXT", "BOX_TOUCH_OFFSET"},
        {"MODESELECT3", "MODE_SELECT_VERSION"},
        {"GAME_RESULT", "GAME_RESULT_VERSION"},
        {"TBTAVIDEO", "INTERSTITIAL_GAP_MAIN_SECONDS"},
        {"TBTAVIDEO2", "INTERSTITIAL_GAP_OTHER_SECONDS"},
        {"GDPRENABLE", "CONSENT_ENABLE"},
        {"maColor", "TAB_ACTIVE_COLOR"},
        {"ADSEXPMIN", "INTERSTITIAL_INTERVAL_MINUTES"},
    };
    const auto& table = GameSettings::RemoteTable();
    for (const auto& [key, field] : expected) {
        const auto row = std::find_if(table.begin(), table.end(),
                                      [&](const RemoteSettingEntry& e) { return key == e.remoteKey; });
        // The row is dereferenced on the next line, so a missing key must end the test here.
        ASSERT_NE(row, table.end()) << key;
        EXPECT_EQ(std::string(row->field), field) << key;
    }
    // The other spellings of the same keys, keys nothing reads and the keys of feature switches
    // (which the remote reader binds to their fields) fill nothing here.
    for (const char* absent : {"TFMUW", "THMUW", "TFLINEPY", "TFMINTCF", "TFMINDCF", "NCOINBESTH", "MINDCF",
                               "TBDBSPEED", "NCOINBESTB", "CREDITURL", "disColor",
                               "CUSTOMMOS", "ALACENTYE", "SLANGUAGEE", "COUNTDOWNSGE"}) {
        // Wrapping the key in std::string makes this a comparison of characters. The match is on
        // the whole key, so MINDCF counts as absent although TBMINDCF has a row.
        EXPECT_TRUE(std::none_of(table.begin(), table.end(),
                                 [&](const RemoteSettingEntry& e) { return std::string(absent) == e.remoteKey; }))
            << absent;
    }
}

// A null remoteKey marks a field that can be found by name but has no remote row. The second loop
// looks from the other side: flags and lists never appear in the table, so a reader of it has to
// deal with integers, floats, texts and colours only.
TEST_F(GameSettingsTest, FieldsWithoutRemoteKeyStayOutOfTheRemoteTable) {
    for (const char* name : {"GAME_VERSION", "START_COIN", "SONG_DATA_ADS_EXPIRE_HOURS", "AUTO_PLAY_FLAG",
                             "LANGUAGE_CODES", "CUSTOM_DISABLE", "MAX_LOADING_TIME"}) {
        const SettingField* f = GameSettings::FindField(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->remoteKey, nullptr) << name;
    }
    for (const RemoteSettingEntry& e : GameSettings::RemoteTable()) {
        EXPECT_NE(e.kind(), SettingKind::Bool) << e.field;
        EXPECT_NE(e.kind(), SettingKind::StringList) << e.field;
    }
}

// The fields are changed first, so a lookup that returned a stored default instead of reading
// through the pointer would fail.
TEST_F(GameSettingsTest, FieldLookupByNameReadsTheCurrentValue) {
    GameSettings::MAX_HEALTH = 44;
    GameSettings::CONTACT_URL = "https://chat.example.invalid/other";
    EXPECT_EQ(GameSettings::GetIntField("MAX_HEALTH"), 44);
    // Here -1 is a real value. That is why a failed lookup answers with nullopt and not with a
    // special number.
    EXPECT_EQ(GameSettings::GetIntField("CHARACTER_TEST_MODE_UNLOCK_WEEK"), -1);
    EXPECT_EQ(GameSettings::GetStringField("CONTACT_URL"), "https://chat.example.invalid/other");
    EXPECT_EQ(GameSettings::GetStringField("PRIVACY_POLICY_URL"), "");

    // A name of another kind or of no field gives nothing.
    EXPECT_EQ(GameSettings::GetIntField("DEFAULT_BOX_SPEED"), std::nullopt);
    // The kind must match exactly: a text is not parsed as a number, a number is not turned into
    // text, and a list does not count as a text.
    EXPECT_EQ(GameSettings::GetIntField("CONTACT_URL"), std::nullopt);
    EXPECT_EQ(GameSettings::GetStringField("MAX_HEALTH"), std::nullopt);
    EXPECT_EQ(GameSettings::GetStringField("LANGUAGE_CODES"), std::nullopt);
    EXPECT_EQ(GameSettings::GetIntField(""), std::nullopt);
    EXPECT_EQ(GameSettings::GetStringField("NO_SUCH_URL"), std::nullopt);
}

// Writes through the pointers in the rows, one each for an integer, a float and a text, then reads
// the named fields. std::get throws when the row holds another pointer type, so a wrong kind fails
// the test too.
TEST_F(GameSettingsTest, RemoteTableWritesReachTheFields) {
    const auto& table = GameSettings::RemoteTable();
    // Returns a copy of the row. That is enough for writing, as the copied ref still points at the
    // static field.
    const auto find = [&](const char* key) {
        return *std::find_if(table.begin(), table.end(),
                             [&](const RemoteSettingEntry& e) { return std::string(key) == e.remoteKey; });
    };
    *std::get<int*>(find("NATUSONG").ref) = 2;
    *std::get<float*>(find("DBSPEED").ref) = 8.0f;
    *std::get<std::string*>(find("POLICYURL").ref) = "https://policy.example.invalid";
    EXPECT_EQ(GameSettings::ADS_TO_UNLOCK_SONG, 2);
    EXPECT_FLOAT_EQ(GameSettings::DEFAULT_BOX_SPEED, 8.0f);
    EXPECT_EQ(GameSettings::PRIVACY_POLICY_URL, "https://policy.example.invalid");
}

// Changes one field of each kind: integer, float, text, list, flag and colour. Each new value
// differs from its default, so a kind that the reset left out would show up below.
TEST_F(GameSettingsTest, ResetRestoresEveryKindOfField) {
    GameSettings::ADS_TO_UNLOCK_SONG = 2;
    GameSettings::TAP_LINE_POSITION_Y = 0.0f;
    GameSettings::GAME_VERSION = "9.9.9";
    GameSettings::LANGUAGE_CODES.clear();
    GameSettings::AUTO_PLAY_FLAG = true;
    GameSettings::TAB_ACTIVE_COLOR = engine::Color::black();

    // Called here directly, before the checks; the call in TearDown comes too late to be tested.
    GameSettings::ResetToDefaults();

    EXPECT_EQ(GameSettings::ADS_TO_UNLOCK_SONG, 0);
    EXPECT_FLOAT_EQ(GameSettings::TAP_LINE_POSITION_Y, -3.6f);
    EXPECT_EQ(GameSettings::GAME_VERSION, "4.6.0");
    EXPECT_EQ(GameSettings::LANGUAGE_CODES.size(), 11u);
    EXPECT_FALSE(GameSettings::AUTO_PLAY_FLAG);
    // Black has a green part of 0, so reading 221/255 again proves the colour was restored.
    EXPECT_FLOAT_EQ(GameSettings::TAB_ACTIVE_COLOR.g, 221 / 255.0f);
}

// Only the start and the end of the address are fixed, so the test needs no change when
// STORE_ADDRESS does. The id at the end names the app whose page is opened.
TEST_F(GameSettingsTest, StoreUrlIsTheDetailsPageOfThisApp) {
    const std::string url = GameSettings::GetStoreUrl();
    EXPECT_TRUE(url.starts_with(GameSettings::STORE_ADDRESS)) << url;
    EXPECT_TRUE(url.ends_with("/store/apps/details?id=com.quorvaneworks.Brenvoss")) << url;
}

} // namespace
