#pragma once
// GameSettings: the class-wide record of switches, tuning values, addresses and texts that the
// whole game reads. Every field starts at its compiled-in default; at start-up, and again when
// live values arrive, the remote configuration reader (RemoteConfig::LoadNewConfig) overwrites
// each field of RemoteTable() and the seven feature-switch fields named below.
// Code reads and writes the fields directly (GameSettings::MAX_HEALTH); there are no accessors.
//
// Integer switches: 1 or more means on, 0 or less means off, unless a field says otherwise.
//
// Other names for some of these settings (the name other code or documents use -> field here):
//   gameplay and modes:
//     START_HEALTH, HEALTH_MAX ("MAXHEL") -> MAX_HEALTH
//     WIDE_HIT_WINDOW_RATIO ("OBOXT") -> BOX_TOUCH_OFFSET
//     MAX_JUDGE_WINDOW ("MAXMTTAREA") -> MAX_MULTI_TOUCH_AREA
//     MUSIC_TIME_OFFSET ("DTPMUSIC") -> DELTA_TIME_PLAY_MUSIC
//     CHART_TIME_OFFSET ("DTCDEF") -> DELTA_TIME_DEFAULT
//     MIN_TIME_BETWEEN_LANE_NOTES ("TIMEB2NCI") -> TIME_BEFORE_NOTE_CHECK
//     MIN_TIME_OP_NOTE_AFTER_PLAYER_NOTE ("MINTSOAMN") -> MIN_TIME_SHOW_OPPONENT_NOTE
//     SHOW_OP_NOTE_IN_TUTORIAL ("ISOPNINTU") -> IS_OPPONENT_NOTE_IN_TUTORIAL
//     MAX_HOLD_UNITS ("MAXHLNC") -> MAX_HOLD_NOTE_LENGTH
//     DEFAULT_HP_DAMAGE ("HDCSAM") -> HEALTH_DECREASE_ON_MISS
//     MAX_REVIVALS, REVIVALS_PER_PLAY ("NUMREVIVAL") -> MAX_REVIVAL_COUNT
//     REVIVAL_REWIND_TIME ("TIMEMRBAR") -> TIME_MOVE_BACK_AFTER_REVIVAL
//     REVIVAL_UNDYING_TIME ("TIMEUDAR") -> TIME_UNDO_AFTER_REVIVAL
//     ANIMATION_DELAY ("ANIMTIME") -> LOADING_ANIM_TIME
//     BEATS_PER_FOCUS_CHANGE ("NUMBCFCHAR") -> NUM_BEAT_FOCUS_CHARACTER
//     SHOW_MAP_ANIMATIONS_OUTSIDE_STORY ("ISASEIF") -> IS_END_ANIMATION_IN_FREE_PLAY
//     TAP_AREA_2_Y ("PLINEPOSY") -> PLAYER_TAP_LINE_POSITION_Y
//     RISING_MODE_TAP_AREA_Y ("LINEPOSY") -> TAP_LINE_POSITION_Y
//     BANNER_TAP_AREA_OFFSET ("LINEPOSYOLOW") -> TAP_LINE_OFFSET_LOW
//     SHOOTING_TAP_AREA_Y -> SHOOTING_TAP_LINE_POSITION_Y; LANDSCAPE_TAP_AREA_Y -> LANDSCAPE_TAP_LINE_POSITION_Y
//     TWO_PLAYER_LINE_POSITION_Y ("TBLINEPY") -> TWO_PLAYER_TAP_LINE_POSITION_Y
//     TWO_PLAYER_MIN_DISTANCE_CHANGE_FOCUS ("TBMINDCF") -> TWO_PLAYER_MIN_DELAY_CHANGE_FOCUS
//     DEFAULT_COIN_BONUS ("NCOINBES") -> COIN_BONUS_END_SONG
//     SHOOTING_COIN_BONUS ("NCOINBESSG") -> COIN_BONUS_SHOOTING
//     CHALLENGE_COIN_BONUS ("NCOINBESC") -> COIN_BONUS_CHALLENGE
//     CHARACTER_TEST_COIN_BONUS ("NCOINBESCT") -> COIN_BONUS_CHARACTER_TEST
//     MAX_GACHA_ITEM_REWARD, GACHA_ITEM_DROP_MAX ("MAXNIBES") -> GACHA_DROP_RANGE
//     VOICE_BPM_BEFORE, VOICE_BPM_AFTER ("VOICEBEFORE", "VOICEAFTER") -> VOICE_BEFORE_DEFAULT, VOICE_AFTER_DEFAULT
//     HEALTH_BOOST_FACTOR, SPEED_DOWN_BOOST_FACTOR, SPEED_UP_BOOST_FACTOR
//         -> BOOST_HEALTH_FACTOR, BOOST_SPEED_DOWN_FACTOR, BOOST_SPEED_UP_FACTOR
//     DEFAULT_HP_BONUS_BY_LONG_NOTE_RATIO -> HP_BONUS_BY_LONG_NOTE_RATIO
//     FOOD_HEALTH_BASE ("DFHTHINCF") -> FOOD_DIFFICULTY_OFFSET
//     CAMERA_ASPECT_CAP -> MIN_CAMERA_ASPECT
//     BATTLE_MAX_COMBO_BONUS -> MAX_COMBO_BONUS; BATTLE_NOTE_SCORE_BASE -> SCORE_SCALE
//     CHECK_NETWORK_BEFORE_PLAY -> ONLINE_CHECK_MODE
//     SHOW_CHARACTERS ("ISSHOWCHAR") -> SHOW_CHARACTER_LEVEL
//     SHOW_CHARACTER_DOWNLOAD_BUTTON, CHARACTER_DOWNLOAD_BUTTON_ENABLE ("EDCHARBTN") -> ENABLE_DOWNLOAD_CHARACTER_BUTTON
//     TEST_PAUSE_LINE_OFFSET ("OPTPY") -> CHARACTER_TEST_LINE_OFFSET
//     TEST_VOICE_MUTE_GAP ("OTTOBFV") -> CHARACTER_TEST_TIME_OFFSET
//     TEST_EXCERPT_LENGTH ("TIMECTS") -> CHARACTER_TEST_EXCERPT_LENGTH
//     TEST_EARLY_TAP_LEAD ("OTMUMT") -> CHARACTER_TEST_EARLY_TAP_LEAD
//     isAutoPlayOn -> AUTO_PLAY_FLAG
//   menus, progression and online services:
//     SONG_ADS_TO_UNLOCK ("NATUSONG") -> ADS_TO_UNLOCK_SONG
//     TWO_BRAKKAN_MODE_UNLOCK_WEEK ("TBMUW") -> TWO_PLAYER_MODE_UNLOCK_WEEK
//     SHOOTING_GAME_MODE_UNLOCK_WEEK ("SGMUW") -> SHOOTING_MODE_UNLOCK_WEEK
//     CUSTOM_MAP_SONG_DISABLE -> CUSTOM_DISABLE; CUSTOM_MAP_OR_SONG ("CUSTOMMOS") -> CUSTOM_MAP_OR_SONG_ENABLE
//     ADJUST_LACENTY_ENABLE ("ALACENTYE") -> ADJUST_LATENCY_ENABLE
//     COIN_BOOST_RATE_BY_ADS ("COINBRBA") -> COIN_BOOST_BY_ADS_RATIO
//     CHARACTER_PRICE_STEP, _INCREMENT, _BASE, _MAX ("NCBCMUBC", "NCIFECNU", "NCUCHARD", "MAXCNTUC")
//         -> NUM_CHARACTER_BUY_WITH_COIN, COIN_INCREASE_PER_CHARACTER, COIN_UNLOCK_CHARACTER, MAX_COIN_UNLOCK_CHARACTER
//     SWAP_CHARACTER_LOCK_ENABLE ("ISLKSWCH") -> IS_LOCK_SONG_WITH_CHARACTER
//     CHARACTER_, HEALTH_BAR_, NOTE_, TOUCH_EFFECT_, COMBO_TEXT_, COUNT_DOWN_COLLECTION_URL
//         -> CHARACTER_, HEALTH_BAR_, NOTE_, TOUCH_EFFECT_, COMBO_TEXT_, COUNT_DOWN_CLOUD_URL
//     CLOUD_SONG_DATA_URL, CLOUD_SONG_DATA_ADS_URL ("SONGDTURL", "SONGDTAURL") -> SONG_DATA_URL, SONG_DATA_ADS_URL
//     SUPPORT_CHAT_URL ("CSDISU") -> CONTACT_URL
//     INTERSTITIAL_MIN_SONGS_PLAYED ("NTPGCSADS") -> NUM_PLAY_TO_SHOW_ADS
//     AD_EXPIRY_MINUTES ("ADSEXPMIN") -> INTERSTITIAL_INTERVAL_MINUTES
//     BANNER_IN_GAME_ENABLE ("ISBINGAME") -> IS_BANNER_IN_GAME
//     BANNER_IN_GAME_MIN_SONGS_PLAYED ("NUMLVSBING") -> NUM_LEVEL_SHOW_BANNER_IN_GAME
//     AD_VOLUME ("ADSVOLUME") -> ADS_VOLUME
//     AD_UNIT_BANNER, _INTERSTITIAL, _REWARDED, _REWARDED_INTERSTITIAL, _APP_OPEN
//         -> ADS_BANNER_ID, ADS_INTERSTITIAL_ID, ADS_REWARDED_ID, ADS_REWARDED_INTERSTITIAL_ID, ADS_APP_OPEN_ID
//     APP_OPEN_AD_MIN_LAUNCHES ("NTPGCSOADS") -> NUM_PLAY_TO_SHOW_APP_OPEN_ADS
//     APP_OPEN_AD_GAP_SECONDS ("TBNAAAOA") -> APP_OPEN_ADS_INTERVAL
//     APP_OPEN_AD_MAX_PER_RUN ("NTSAOD") -> MAX_APP_OPEN_ADS_PER_RUN
//     APP_OPEN_AD_WAIT_SECONDS ("TIMEWLAOA") -> APP_OPEN_ADS_WAIT_SECONDS
//     FREE_REVIVAL_LAUNCHES ("TIMEPGFR") -> NUM_PLAY_FREE_REPLAY
//     FREE_REVIVAL_SECONDS ("TIMEPSFR") -> NUM_PLAY_FREE_REVIVAL
//     REVIVAL_PANEL_TYPE ("REPLDLGTYPE") -> REPLAY_DIALOG_TYPE
//     IS_CALL_API_ENABLED ("ISCLLAPI") -> IS_CALL_API_REQUEST
//     PROMO_BANNER_ENABLE ("ISSHADSPU") -> IS_SHOW_CLOUD_BANNER
//     REMOTE_BANNER_SYSTEM ("UNAB") -> USE_WEB_BANNER
//     REMOTE_BANNER_FROM_CONFIG_SERVICE ("ISGBANNERFU") -> IS_WEB_BANNER_REQUEST
//     USE_BACKUP_SERVER ("ISUSEBSER") -> IS_USE_BACKUP_SERVER
//     CLOUD_BANNER_EXPIRY_HOURS ("CLADSBNHRS") -> CLOUD_ADS_BANNER_EXPIRE_HOURS
//     CLOUD_FULLSCREEN_BANNER_ENABLE ("CLADSBNFEN") -> CLOUD_ADS_BANNER_ENABLE
//     BANNER_IMAGE_CACHE_HOURS ("BICINH") -> CLOUD_ADS_BANNER_IMAGE_HOURS
//     CONTACT_NOTICE_COUNTRIES ("COUNTRYNCA") -> CONTACT_ADMIN_COUNTRIES
//     ASSET_PACK_BUNDLE_ENABLE ("EGABL") -> REQUEST_FLAG_EGABL
//     ASSET_CACHE_EXPIRY_HOURS ("NHEXSONG") -> SONG_DATA_EXPIRE_HOURS
//     SONG_ASSET_EXPIRY_HOURS ("NHEDD") -> SONG_ASSET_EXPIRE_HOURS
//
// Remote keys that the configuration carries but that have no field here (nothing reads them through
// this record): "MNBGEN", "NTPGCSRATE", "MINDCF", "TBDBSPEED", "CTSBTCHPL", "MTSMN", "MTMNCL",
// "GABDG", "ISLDADSSG", "NCOINBESTB", "CREDITURL" and the colour keys "disColor",
// "buColor", "brColor", "daColor".
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

using SettingStringList = std::vector<std::string>;

// The settings, one row each: X(type, FIELD, remote key or nullptr, compiled-in default).
// This list is the only place that holds the defaults: the declarations, the field table and
// ResetToDefaults are all expanded from it.
// The seven fields filled by feature switches (CUSTOM_MAP_OR_SONG_ENABLE, CUSTOM_HEALTH_BAR_ENABLE,
// CUSTOM_TOUCH_EFFECT_ENABLE, CUSTOM_COMBO_TEXT_ENABLE, COUNT_DOWN_START_GAME_ENABLE,
// ADJUST_LATENCY_ENABLE, SETTING_LANGUAGE_ENABLE) have no key here: their key is the description
// of their feature switch, and the remote reader (RemoteConfig) binds the two.
#define FOURLANE_GAME_SETTINGS(X) \
    /* Version, links and notices. */ \
    X(std::string, GAME_VERSION, nullptr, "4.6.0") \
    X(std::string, DEFAULT_LAST_SONG_ID, nullptr, "") \
    X(std::string, CONTACT_URL, "CSDISU", "https://chat.example.invalid/invite/fourlane") \
    X(std::string, SUPPORT_SOCIAL_URL, "CSFBU", "https://social.example.invalid/fourlane") \
    X(std::string, SUPPORT_SHORT_VIDEO_URL, "CSTTU", "") \
    X(std::string, SUPPORT_VIDEO_URL, "CSYTU", "https://video.example.invalid/channel/fourlane") \
    X(std::string, PRIVACY_POLICY_URL, "POLICYURL", "") /* empty hides the privacy button */ \
    X(std::string, MORE_SONGS_STORE_URL, "DSONGATU", "https://store.example.invalid/store/search?q=fourlane&c=apps") \
    X(std::string, NEW_VERSION_MESSAGE, "NEWVGDM", \
      "We have new version of {song_name} of {week_name}, do you want to try?") \
    X(std::string, NEW_VERSION_WEEK_IDS, "WEEKIDHNV", "") \
    X(std::string, NEW_VERSION_GAME_URL, "NEWVGURL", "") \
    X(int, IS_SHOW_FORCE_UPDATE, "ISSFUWCW", 0) \
    X(int, FORCE_UPDATE_WEEK, "NWEEKCWSFU", -1) \
    X(std::string, FORCE_UPDATE_URL, "NEWVGFUURL", "") \
    X(std::string, CONTACT_ADMIN_COUNTRIES, "COUNTRYNCA", "CN") /* comma-separated country codes */ \
    X(std::string, TUTORIAL_SONG_ID, "TUTOSID", "") /* empty: no tutorial on the first boot */ \
    /* Downloadable content and catalogues. */ \
    X(std::string, CHARACTER_CLOUD_URL, "CHACU", "") \
    X(std::string, HEALTH_BAR_CLOUD_URL, "HEACU", "") /* empty: the built-in address serves */ \
    X(std::string, NOTE_CLOUD_URL, "NOTCU", "") \
    X(std::string, TOUCH_EFFECT_CLOUD_URL, "TOUEU", \
      "https://storage.example.invalid/TouchEffectResourceCollection/4.5/com.quorvaneworks.Brenvoss/Android/" \
      "TouchEffectResourceCollection") \
    X(std::string, COMBO_TEXT_CLOUD_URL, "CBTCU", "") \
    X(std::string, COUNT_DOWN_CLOUD_URL, "CDSGCU", "") \
    X(std::string, SONG_DATA_URL, "SONGDTURL", "") /* not empty: replaces the catalogue asset's address */ \
    X(std::string, SONG_DATA_ADS_URL, "SONGDTAURL", \
      "https://storage.example.invalid/SongData/4.5/com.pellornworks.Brenvoss.songdata/Android") \
    X(int, ENABLE_LOAD_SONG_DATA, "ETLSD", 0) \
    X(int, ENABLE_LOAD_SONG_DATA_ADS, "ETLSDA", 1) \
    X(int, SONG_DATA_EXPIRE_HOURS, "NHEXSONG", 48) \
    X(int, SONG_DATA_ADS_EXPIRE_HOURS, nullptr, 48) \
    X(int, SONG_ASSET_EXPIRE_HOURS, "NHEDD", 72) \
    X(int, ENABLE_DOWNLOAD_SONG_BUTTON, "EDSONGBTN", 0) \
    X(int, ENABLE_DOWNLOAD_CHARACTER_BUTTON, "EDCHARBTN", 0) \
    X(int, DOWNLOAD_WEEK_ENABLE, "DOWNWEEKE", 0) \
    X(int, IS_CALL_API_REQUEST, "ISCLLAPI", 0) /* master switch of the game's own web requests */ \
    X(int, IS_USE_BACKUP_SERVER, "ISUSEBSER", 0) \
    X(int, REQUEST_FLAG_EGABL, "EGABL", 0) \
    /* The game backend's domain and the backup file store's address: deployment values with no \
       remote key, since the backend address carries the game's credential. Empty: no backend. */ \
    X(std::string, BACKEND_DOMAIN, nullptr, "") \
    X(std::string, BACKUP_SERVER_URL, nullptr, "") \
    /* Ads. */ \
    X(int, NUM_PLAY_TO_SHOW_ADS, "NTPGCSADS", 0) \
    X(int, SCENE_ADS_MIN_PLAY_COUNT, "TPGSCSA", 2) \
    X(int, INTERSTITIAL_INTERVAL_MINUTES, "ADSEXPMIN", 60) /* minutes before a loaded ad is discarded */ \
    X(int, INTERSTITIAL_GAP_MAIN_SECONDS, "TBTAVIDEO", 5) /* seconds since the last full-screen ad */ \
    X(int, INTERSTITIAL_GAP_OTHER_SECONDS, "TBTAVIDEO2", 60) /* the same for a secondary interstitial */ \
    X(float, CONSENT_ENABLE, "GDPRENABLE", 0.0f) /* read and cached; nothing reads the field */ \
    X(int, IS_BANNER_IN_GAME, "ISBINGAME", 0) \
    X(int, NUM_LEVEL_SHOW_BANNER_IN_GAME, "NUMLVSBING", 20) \
    X(int, NUM_PLAY_TO_SHOW_APP_OPEN_ADS, "NTPGCSOADS", 5) \
    X(int, MAX_APP_OPEN_ADS_PER_RUN, "NTSAOD", 1) \
    X(int, APP_OPEN_ADS_INTERVAL, "TBNAAAOA", 10) \
    X(int, APP_OPEN_ADS_WAIT_SECONDS, "TIMEWLAOA", 1) \
    X(float, ADS_VOLUME, "ADSVOLUME", 0.5f) \
    X(std::string, ADS_BANNER_ID, "ADSBANNER", "") /* ad unit ids: not empty replaces the built-in id */ \
    X(std::string, ADS_INTERSTITIAL_ID, "ADSFULLID", "") \
    X(std::string, ADS_REWARDED_ID, "ADSREWARD", "") \
    X(std::string, ADS_REWARDED_INTERSTITIAL_ID, "ADSREFULL", "") \
    X(std::string, ADS_APP_OPEN_ID, "ADSOPENID", "") \
    X(int, IS_SHOW_CLOUD_BANNER, "ISSHADSPU", 1) \
    X(int, USE_WEB_BANNER, "UNAB", 0) \
    X(int, IS_WEB_BANNER_REQUEST, "ISGBANNERFU", 0) \
    X(int, CLOUD_ADS_BANNER_EXPIRE_HOURS, "CLADSBNHRS", 24) \
    X(int, CLOUD_ADS_BANNER_ENABLE, "CLADSBNFEN", 1) \
    X(int, CLOUD_ADS_BANNER_IMAGE_HOURS, "BICINH", 72) \
    X(int, REPLAY_DIALOG_TYPE, "REPLDLGTYPE", 0) \
    /* Unlocking, modes and progression. */ \
    X(int, ADS_TO_UNLOCK_SONG, "NATUSONG", 0) /* 0 or less: songs are free */ \
    X(int, NUM_SONGS_TO_UNLOCK, "NSTUSONG", 3) \
    X(int, LAST_SONGS_UNLOCK_COUNT, nullptr, 2) \
    X(int, CAN_UNLOCK_SONG, "CUSWPSM", 0) \
    X(int, IS_LOCK_NOTE_UP, "ISLOCKNTUP", 1) \
    X(int, IS_LOCK_SONG_WITH_CHARACTER, "ISLKSWCH", 1) \
    X(int, TWO_PLAYER_MODE_UNLOCK_WEEK, "TBMUW", 0) \
    X(int, NOTE_UP_MODE_UNLOCK_WEEK, "NUMUW", 0) \
    X(int, CHALLENGE_MODE_UNLOCK_WEEK, "CHMUW", 0) \
    X(int, TARNWICK_MODE_UNLOCK_WEEK, "TWMUW", 0) \
    X(int, SHOOTING_MODE_UNLOCK_WEEK, "SGMUW", 0) \
    X(int, CHARACTER_TEST_MODE_UNLOCK_WEEK, "CTMUW", -1) \
    X(int, UNLOCK_WEEK_ENABLE, "UNLOCKWEEK", 1) \
    X(int, MAX_WEEK_SHOWN, "MAXWSIGAME", 100000) \
    X(int, WEEK_SORT_ORDER, "SDWEEKSRT", 123456789) /* digits from the left: week numbers in list order */ \
    X(int, MODE_SELECT_VERSION, "MODESELECT3", 2) \
    X(int, GAME_RESULT_VERSION, "GAME_RESULT", 0) \
    X(int, IS_SHOW_CHARACTER_BUTTON, "ISSHCHSELEC", 1) \
    X(int, ONLINE_CHECK_MODE, nullptr, 0) /* 1: check the connection before going on */ \
    X(std::string, DEFAULT_UNLOCKED_CHARACTER_IDS, "UNLOCKCID", "default-hero,default-op,default-partner") \
    X(std::string, DEFAULT_GUN_ID, nullptr, "gun-1") \
    X(int, EVENT_XMAS, "EVENT_XMAS", 0) \
    X(int, ENABLE_RECOMMEND_SONG_IN_RESULT, "ERSONGIR", 1) \
    X(int, IS_TUTORIAL_ON_FIRST_PLAY, "IGTSGIFT", 1) \
    X(int, DEFAULT_DIFFICULTY, "DGDMODE", 1) \
    X(int, IS_OPPONENT_NOTE_IN_TUTORIAL, "ISOPNINTU", 1) /* the tutorial also writes it while it runs */ \
    /* Coins and rewards. */ \
    X(int, IS_COIN_SYSTEM_ENABLED, "ICOINSE", 1) \
    X(int, START_COIN, nullptr, 100) \
    X(int, COIN_BONUS_END_SONG, "NCOINBES", 5) \
    X(int, COIN_BONUS_CLEAR_WEEK, "NCOINBESWC", 8) \
    X(int, COIN_BONUS_SHOOTING, "NCOINBESSG", 5) \
    X(int, COIN_BONUS_TARNWICK, "NCOINBESTW", 5) \
    X(int, COIN_BONUS_CHALLENGE, "NCOINBESC", 15) \
    X(int, COIN_BONUS_CHARACTER_TEST, "NCOINBESCT", 5) \
    X(int, COIN_UNLOCK_SONG, "NCOINUES", 120) \
    X(int, NUM_SONG_BUY_WITH_COIN, "NSBSMUBC", 5) \
    X(int, COIN_INCREASE_PER_SONG, "NCIFESNU", 60) \
    X(int, MAX_COIN_UNLOCK_SONG, "MAXCNTUS", 0) \
    X(int, NUM_CHARACTER_BUY_WITH_COIN, "NCBCMUBC", 3) \
    X(int, COIN_INCREASE_PER_CHARACTER, "NCIFECNU", 100) \
    X(int, COIN_UNLOCK_CHARACTER, "NCUCHARD", 180) \
    X(int, MAX_COIN_UNLOCK_CHARACTER, "MAXCNTUC", 0) \
    X(int, GET_MORE_COIN_BY_ADS_ENABLE, "GMCOINBAE", 1) \
    X(float, COIN_BOOST_BY_ADS_RATIO, "COINBRBA", 3.0f) \
    X(int, COIN_GET_MORE_BY_ADS, "NCOINGMBA", 10) \
    X(int, NUM_GET_MORE_COIN_PER_DAY, "NTGMCBAPD", 10) \
    X(int, IS_LOGIN_BONUS_ENABLED, "ISLOGINBE", 1) \
    X(int, IS_REWARD_ACHIEVEMENT_ENABLED, "ISRAE", 1) \
    X(int, GACHA_SYSTEM_ENABLE, "GACHASE", 0) \
    X(int, GACHA_DROP_RANGE, "MAXNIBES", 20) /* exclusive upper bound of the drop roll */ \
    X(int, SKILL_ENABLE, "SKILLENABLE", 0) \
    X(int, CUSTOM_MAP_OR_SONG_ENABLE, nullptr /* switch */, 1) /* one of the four CUSTOM_* values below */ \
    X(int, CUSTOM_DISABLE, nullptr, 0) \
    X(int, CUSTOM_MAP_AND_SONG_ENABLE, nullptr, 1) \
    X(int, CUSTOM_MAP_ENABLE, nullptr, 2) \
    X(int, CUSTOM_SONG_ENABLE, nullptr, 3) \
    X(int, CUSTOM_HEALTH_BAR_ENABLE, nullptr /* switch */, 1) \
    X(int, CUSTOM_TOUCH_EFFECT_ENABLE, nullptr /* switch */, 1) \
    X(int, CUSTOM_COMBO_TEXT_ENABLE, nullptr /* switch */, 1) \
    X(int, COUNT_DOWN_START_GAME_ENABLE, nullptr /* switch */, 1) \
    X(int, CUSTOM_SONG_OPTION_ENABLE, "CSONGOE", 0) \
    /* Gameplay tuning. */ \
    X(int, MAX_REVIVAL_COUNT, "NUMREVIVAL", 2) \
    X(int, MAX_HEALTH, "MAXHEL", 30) \
    X(int, HEALTH_INCREASE_RATIO, "HINSAM", 1) \
    X(int, HEALTH_DECREASE_ON_MISS, "HDCSAM", 1) \
    X(float, HP_BONUS_BY_LONG_NOTE_RATIO, nullptr, 1.0f) \
    X(float, DEFAULT_BOX_SPEED, "DBSPEED", 6.25f) \
    X(float, DEFAULT_BOX_SIZE, "DBSIZE", 1.6f) \
    X(float, BOX_TOUCH_OFFSET, "OBOXT", 1.5f) \
    X(int, MAX_HOLD_NOTE_LENGTH, "MAXHLNC", 3) \
    X(float, DELTA_TIME_PLAY_MUSIC, "DTPMUSIC", 0.05f) \
    X(float, DELTA_TIME_DEFAULT, "DTCDEF", 0.175f) \
    X(float, MIN_TIME_CHANGE_FOCUS, "MINTCF", 1.0f) \
    X(float, TWO_PLAYER_MIN_TIME_CHANGE_FOCUS, "TBMINTCF", 0.5f) \
    X(float, TWO_PLAYER_MIN_DELAY_CHANGE_FOCUS, "TBMINDCF", 0.5f) \
    X(float, MIN_TIME_SHOW_OPPONENT_NOTE, "MINTSOAMN", 0.5f) \
    X(float, TIME_BEFORE_NOTE_CHECK, "TIMEB2NCI", 0.01f) \
    X(float, MAX_MULTI_TOUCH_AREA, "MAXMTTAREA", 2.0f) \
    X(int, NUM_PLAY_FREE_REPLAY, "TIMEPGFR", 3) \
    X(int, NUM_PLAY_FREE_REVIVAL, "TIMEPSFR", 5) \
    X(float, TIME_UNDO_AFTER_REVIVAL, "TIMEUDAR", 3.0f) \
    X(float, TIME_MOVE_BACK_AFTER_REVIVAL, "TIMEMRBAR", 2.0f) \
    X(float, BOOST_HEALTH_FACTOR, nullptr, 2.0f) \
    X(float, BOOST_SPEED_DOWN_FACTOR, nullptr, 0.8f) \
    X(float, BOOST_SPEED_UP_FACTOR, nullptr, 2.0f) \
    X(int, NUM_BEAT_FOCUS_CHARACTER, "NUMBCFCHAR", 4) \
    X(float, MIN_CAMERA_ASPECT, nullptr, 0.6f) \
    X(int, MIDI_STEP_PER_LANE, "OMNIW", 6) \
    X(float, CHARACTER_TEST_LINE_OFFSET, "OPTPY", 0.1f) \
    X(float, CHARACTER_TEST_TIME_OFFSET, "OTTOBFV", 0.0f) \
    X(float, CHARACTER_TEST_EXCERPT_LENGTH, "TIMECTS", 45.0f) /* seconds of a second-version test play */ \
    X(float, CHARACTER_TEST_EARLY_TAP_LEAD, "OTMUMT", 0.4f) /* a tap this much early jumps the music */ \
    X(int, FOOD_MAX_HEALTH, "MAXHLFS", 100) \
    X(int, FOOD_DIFFICULTY_OFFSET, "DFHTHINCF", 3) \
    X(float, FOOD_EXCERPT_LENGTH, "TIMEFOODS", 30.0f) \
    X(int, HELL_ENEMY_DAMAGE, "HELLMED", 2) \
    X(int, HELL_MIN_HP_REMAIN, "HELLMEDMH", 5) \
    X(int, HELL_MIN_SPEED, "HELLMMINS", 3) \
    X(int, SCORE_SCALE, nullptr, 200) \
    X(int, MAX_COMBO_BONUS, nullptr, 5) \
    X(int, IS_END_ANIMATION_IN_FREE_PLAY, "ISASEIF", 1) \
    X(bool, AUTO_PLAY_FLAG, nullptr, false) /* set and cleared by the game controller at run time */ \
    X(float, DEFAULT_CAMERA_WIDTH, "CAMDEFWITH", 3.2f) \
    X(float, VIDEO_LOAD_TIMEOUT, "TIMEYTLOAD", 5.0f) \
    X(float, VOICE_BEFORE_DEFAULT, "VOICEBEFORE", 0.2f) \
    X(float, VOICE_AFTER_DEFAULT, "VOICEAFTER", 0.5f) \
    X(float, LOADING_ANIM_TIME, "ANIMTIME", 0.1f) \
    X(int, SHOW_CHARACTER_LEVEL, "ISSHOWCHAR", 1) /* above 0: the stage characters are drawn */ \
    /* Screen layout and settings defaults. */ \
    X(float, TAP_LINE_POSITION_Y, "LINEPOSY", -3.6f) \
    X(float, TAP_LINE_POSITION_Y_LOW, "LINEPOSYLOW", -4.5f) \
    X(float, TAP_LINE_POSITION_Y_HIGH, "LINEPOSYHI", -2.0f) \
    X(float, LANDSCAPE_TAP_LINE_POSITION_Y, nullptr, -2.7f) \
    X(float, PLAYER_TAP_LINE_POSITION_Y, "PLINEPOSY", 3.8f) \
    X(float, TWO_PLAYER_TAP_LINE_POSITION_Y, "TBLINEPY", 4.2f) /* used negated */ \
    X(float, TAP_LINE_OFFSET_LOW, "LINEPOSYOLOW", 2.0f) \
    X(float, SHOOTING_TAP_LINE_POSITION_Y, nullptr, -2.2f) \
    X(int, DEFAULT_TAP_AREA_POSITION, "TAPPOSSET", 1) \
    X(int, DEFAULT_NOTE_DIRECTION, nullptr, 0) \
    X(int, DEFAULT_QUALITY_LEVEL, "DEFQLTLV", 2) \
    X(int, MAX_LOADING_TIME, nullptr, 10) \
    /* Latency and language. */ \
    X(int, ADJUST_LATENCY_ENABLE, nullptr /* switch */, 1) \
    X(int, LATENCY_STEP, nullptr, 10) \
    X(int, MAX_LATENCY_TIME, "MLATIME", 1000) \
    X(float, DEFAULT_LATENCY, "DLATENCYBT", 400.0f) /* Bluetooth output; the speaker's default is 0 */ \
    X(int, SETTING_LANGUAGE_ENABLE, nullptr /* switch */, 1) \
    /* Colours. */ \
    X(engine::Color, TAB_ACTIVE_COLOR, "maColor", engine::Color(160 / 255.0f, 221 / 255.0f, 1.0f, 1.0f)) \
    X(SettingStringList, LANGUAGE_CODES, nullptr, \
      {"de", "en", "es", "fr", "it", "ja", "ko", "pt", "ru", "vi", "zh-CN"}) \
    X(SettingStringList, LANGUAGE_NAMES, nullptr, \
      {"Deutsch", "English", "Español", "Français", "Italiano", "日本語", "한국어", "Português", \
       "русский язык", "Tiếng Việt", "繁體中文"}) /* same order as LANGUAGE_CODES */

// The value types a setting can have.
enum class SettingKind { Int, Float, String, StringList, Bool, Color };

// A typed reference to one setting; the alternative's index matches SettingKind.
using SettingRef = std::variant<int*, float*, std::string*, SettingStringList*, bool*, engine::Color*>;

const char* ToString(SettingKind kind);

// One field of GameSettings.
struct SettingField {
    const char* field;      // field name, e.g. "MAX_HEALTH"
    const char* remoteKey;  // remote configuration key, or nullptr when the field keeps its default
    SettingRef ref;

    SettingKind kind() const { return static_cast<SettingKind>(ref.index()); }
};

// A remote key that the configuration carries without a field here (listed at the top), with the
// type it is read as.
struct FieldlessRemoteKey {
    const char* remoteKey;
    SettingKind kind;
};

// One row of the remote configuration table: the remote key, the field it fills and that field.
struct RemoteSettingEntry {
    const char* remoteKey;
    const char* field;
    SettingRef ref;

    SettingKind kind() const { return static_cast<SettingKind>(ref.index()); }
};

class GameSettings {
public:
#define FOURLANE_DECLARE_SETTING(type, name, key, ...) static inline type name = __VA_ARGS__;
    FOURLANE_GAME_SETTINGS(FOURLANE_DECLARE_SETTING)
#undef FOURLANE_DECLARE_SETTING

    // The app's identifier on the app store, and the store's address.
    static constexpr std::string_view APP_IDENTIFIER = "com.quorvaneworks.Brenvoss";
    static constexpr std::string_view STORE_ADDRESS = "https://store.example.invalid";

    // The app store's details page of this app: STORE_ADDRESS + "/store/apps/details?id=" + APP_IDENTIFIER.
    static std::string GetStoreUrl();

    // Every field, in declaration order.
    static const std::vector<SettingField>& Fields();
    // The fields that remote configuration overwrites by a key of their own, one row per key
    // (the feature-switch fields are not among them).
    static const std::vector<RemoteSettingEntry>& RemoteTable();
    // The remote keys without a field, each with the type it is read as.
    static const std::vector<FieldlessRemoteKey>& FieldlessRemoteKeys();

    // The field with exactly this name, or nullptr.
    static const SettingField* FindField(std::string_view name);
    // The current value of the int field with this name; empty when no int field has the name.
    static std::optional<int> GetIntField(std::string_view name);
    // The current value of the text field with this name; empty when no text field has the name.
    static std::optional<std::string> GetStringField(std::string_view name);

    // Puts every field back to its compiled-in default (tests; a run never needs it).
    static void ResetToDefaults();
};
