// The key table that RemoteConfig::LoadNewConfig walks, against the configuration's full list of
// keys by type, and what one load leaves in the key-value store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "frame/core/GameSettings.h"
#include "frame/core/GameUtils.h"
#include "services/FeatureSwitch.h"
#include "services/RemoteConfig.h"
#include "services/RemoteConfigService.h"
#include "services/RemoteConfigFixture.h"

namespace {

// These lists are written out by hand instead of being taken from RemoteConfig::KeyTable, so a row
// that is dropped, added or given another type there shows up as a difference. A new remote key
// has to be added both here and to the table, and the counts checked below have to follow. Order
// is free, because the lists are copied into sorted maps and sets before they are compared.
const std::vector<std::string> kIntKeys{
    "NATUSONG",   "NSTUSONG",   "NTPGCSADS",  "TBTAVIDEO",    "TBTAVIDEO2",  "NTPGCSRATE", "MNBGEN",    "TPGSCSA",
    "MAXHEL",     "MAXHLNC",    "HINSAM",     "HDCSAM",       "ISOPNINTU",   "ISSHADSPU",  "ISSHOWCHAR", "ISBINGAME",
    "ISUSEBSER",  "NUMBCFCHAR", "MAXWSIGAME", "ISSHCHSELEC",  "ISCLLAPI",    "SDWEEKSRT",  "CTSBTCHPL", "NUMLVSBING",
    "NUMREVIVAL", "REPLDLGTYPE", "ISGBANNERFU", "DGDMODE",    "MAXHLFS",     "DFHTHINCF",  "TIMEPGFR",  "TIMEPSFR",
    "TBNAAAOA",   "TIMEWLAOA",  "CUSWPSM",    "UNAB",         "CLADSBNHRS",  "CLADSBNFEN", "ADSEXPMIN", "ISLOGINBE",
    "NTPGCSOADS", "ISASEIF",    "ISRAE",      "ISLDADSSG",    "ISLOCKNTUP",  "ISLKSWCH",   "HELLMED",   "HELLMEDMH",
    "HELLMMINS",  "TAPPOSSET",  "TBMUW",      "NUMUW",        "CHMUW",       "IGTSGIFT",   "NTSAOD",    "TWMUW",
    "SGMUW",      "OMNIW",      "CTMUW",      "EGABL",        "GABDG",       "ICOINSE",    "NCOINBES",  "NCOINBESWC",
    "NCOINBESC",  "NCOINBESCT", "NCOINBESSG", "NCOINBESTB",   "NCOINBESTW",  "NCOINUES",   "NSBSMUBC",  "NCIFESNU",
    "NCBCMUBC",   "NCIFECNU",   "NCUCHARD",   "CUSTOMMOS",    "CSONGOE",     "CHEALTHBARE", "CTOUCHEFFE", "CCOMBOTE",
    "COUNTDOWNSGE", "ISSFUWCW", "NWEEKCWSFU", "BICINH",       "NHEXSONG",    "NHEDD",      "ETLSD",     "ETLSDA",
    "EDSONGBTN",  "EDCHARBTN",  "ERSONGIR",   "DEFQLTLV",     "MODESELECT3", "UNLOCKWEEK", "ALACENTYE", "MLATIME",
    "GMCOINBAE",  "NCOINGMBA",  "NTGMCBAPD",  "SLANGUAGEE",   "SKILLENABLE", "MAXCNTUS",   "MAXCNTUC",  "GACHASE",
    "MAXNIBES",   "EVENT_XMAS", "GAME_RESULT", "DOWNWEEKE",
};
const std::vector<std::string> kFloatKeys{
    "DBSPEED",  "DBSIZE",    "DTPMUSIC",   "DTCDEF",     "MINTCF",   "MINDCF",      "OBOXT",      "LINEPOSY",
    "LINEPOSYHI", "LINEPOSYLOW", "PLINEPOSY", "LINEPOSYOLOW", "MINTSOAMN", "MAXMTTAREA", "TIMEUDAR", "TIMEMRBAR",
    "TIMEB2NCI", "TIMEFOODS", "TIMECTS",   "CAMDEFWITH", "TIMEYTLOAD", "ADSVOLUME",  "TBDBSPEED",  "TBLINEPY",
    "TBMINTCF", "TBMINDCF",  "MTSMN",      "MTMNCL",     "OPTPY",    "OTMUMT",      "OTTOBFV",    "VOICEBEFORE",
    "VOICEAFTER", "ANIMTIME", "DLATENCYBT", "COINBRBA",  "GDPRENABLE",
};
const std::vector<std::string> kStringKeys{
    "COUNTRYNCA", "TUTOSID",  "CHACU",     "HEACU",     "NOTCU",     "TOUEU",     "CBTCU",     "CDSGCU",  "SONGDTURL",
    "SONGDTAURL", "UNLOCKCID", "CSDISU",   "CSFBU",     "CSTTU",     "CSYTU",     "POLICYURL", "WEEKIDHNV", "NEWVGURL",
    "NEWVGDM",    "NEWVGFUURL", "DSONGATU", "ADSBANNER", "ADSFULLID", "ADSOPENID", "ADSREFULL", "ADSREWARD", "CREDITURL",
};
// Case matters: the names are compared as plain strings, so these mixed-case keys must be spelled
// exactly as in the table.
const std::vector<std::string> kColorKeys{"maColor", "disColor", "brColor", "buColor", "daColor"};

// Every key of the store, read from its file after a flush.
std::set<std::string> StoredKeys() {
    // The rows are read through a second SQLite connection, which sees only what has reached the
    // file, so pending values must be saved first. This is an EXPECT because gtest's ASSERT macros
    // return nothing and so can't be used in a function that returns a value.
    EXPECT_TRUE(engine::PlayerPrefs::Save());
    std::set<std::string> keys;
    sqlite3* db = nullptr;
    // Opened read-only and without the create flag, so a missing store is reported as a failure
    // and not replaced by a new empty file.
    if (sqlite3_open_v2(engine::PlayerPrefs::storePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open the store";
        // SQLite usually hands back a connection even when opening fails, and it still has to be
        // closed. Closing a null one does nothing.
        sqlite3_close(db);
        return keys;
    }
    sqlite3_stmt* st = nullptr;
    // The text SQLite returns is valid only until the next step, so each key is copied into the
    // set as a std::string straight away.
    if (sqlite3_prepare_v2(db, "SELECT key FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) keys.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    } else {
        ADD_FAILURE() << "cannot read the store";
    }
    // The statement must be finalized before the connection, since sqlite3_close refuses to close
    // while a statement is open. If the prepare failed, st is still null and finalizing it does
    // nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return keys;
}

using RemoteConfigKeysTest = remoteconfigtest::RemoteConfigFixture;

TEST_F(RemoteConfigKeysTest, TheTableHoldsEveryKeyOnceWithItsType) {
    // emplace keeps the first entry for a name, so a key listed twice, even under two types, would
    // leave the map smaller than the sum of the lists. With 108 + 37 + 27 + 5 = 177, the size
    // check below proves that no name repeats.
    std::map<std::string, SettingKind> expected;
    for (const auto& k : kIntKeys) expected.emplace(k, SettingKind::Int);
    for (const auto& k : kFloatKeys) expected.emplace(k, SettingKind::Float);
    for (const auto& k : kStringKeys) expected.emplace(k, SettingKind::String);
    for (const auto& k : kColorKeys) expected.emplace(k, SettingKind::Color);
    ASSERT_EQ(kIntKeys.size(), 108u);
    ASSERT_EQ(kFloatKeys.size(), 37u);
    ASSERT_EQ(kStringKeys.size(), 27u);
    ASSERT_EQ(kColorKeys.size(), 5u);
    ASSERT_EQ(expected.size(), 177u);

    std::map<std::string, SettingKind> actual;
    for (const RemoteKeyRow& row : RemoteConfig::KeyTable()) {
        // The duplicate check has to happen here, on insertion: a second row for the same key
        // would vanish in the map and the comparison at the end would not notice it.
        EXPECT_TRUE(actual.emplace(row.key, row.kind).second) << "read twice: " << row.key;
        // A row with a field fills a field of its own type.
        if (row.ref) {
            ASSERT_NE(row.field, nullptr) << row.key;
            // A row names its field and also refers to it directly. Looking the name up again must
            // lead to the same reference and kind, so the two can't drift apart. The ASSERTs stop
            // the test before a null name or a null result is used.
            const SettingField* f = GameSettings::FindField(row.field);
            ASSERT_NE(f, nullptr) << row.key;
            EXPECT_EQ(f->ref, *row.ref) << row.key;
            EXPECT_EQ(f->kind(), row.kind) << row.key;
        } else {
            // Name and reference go together: a row has both or neither.
            EXPECT_EQ(row.field, nullptr) << row.key;
        }
    }
    // Map equality covers both directions and the kinds: a missing key, an extra key or a wrong
    // type each fails.
    EXPECT_EQ(actual, expected);

    // The keys without a field are exactly the list GameSettings keeps of them.
    std::set<std::string> fieldless;
    for (const RemoteKeyRow& row : RemoteConfig::KeyTable())
        if (!row.ref) fieldless.insert(row.key);
    std::set<std::string> listed;
    for (const FieldlessRemoteKey& k : GameSettings::FieldlessRemoteKeys()) listed.insert(k.remoteKey);
    EXPECT_EQ(fieldless, listed);
    // The fixed count catches a key that leaves or joins both lists at once, which the set
    // comparison would accept. It leaves 177 - 15 = 162 keys that fill a field.
    EXPECT_EQ(fieldless.size(), 15u);
}

TEST_F(RemoteConfigKeysTest, SwitchFieldsReadTheKeysOfTheirFeatureSwitches) {
    // The pairs are spelled out because enumerator and field names don't follow one pattern:
    // ADJUST_LACENTY_ENABLE belongs to ADJUST_LATENCY_ENABLE, and CUSTOM_MAP_OR_SONG gains a
    // suffix.
    const std::pair<FeatureSwitch, const char*> switches[] = {
        {FeatureSwitch::CUSTOM_MAP_OR_SONG, "CUSTOM_MAP_OR_SONG_ENABLE"},
        {FeatureSwitch::CUSTOM_HEALTH_BAR_ENABLE, "CUSTOM_HEALTH_BAR_ENABLE"},
        {FeatureSwitch::CUSTOM_TOUCH_EFFECT_ENABLE, "CUSTOM_TOUCH_EFFECT_ENABLE"},
        {FeatureSwitch::CUSTOM_COMBO_TEXT_ENABLE, "CUSTOM_COMBO_TEXT_ENABLE"},
        {FeatureSwitch::ADJUST_LACENTY_ENABLE, "ADJUST_LATENCY_ENABLE"},
        {FeatureSwitch::SETTING_LANGUAGE_ENABLE, "SETTING_LANGUAGE_ENABLE"},
        {FeatureSwitch::COUNT_DOWN_START_GAME_ENABLE, "COUNT_DOWN_START_GAME_ENABLE"},
    };
    const auto& table = RemoteConfig::KeyTable();
    for (const auto& [id, field] : switches) {
        // The description text of the enumerator is itself the remote key, so changing a
        // description would cut the switch off from its row in the table.
        const std::string key = GameUtils::GetEnumDescription(id);
        const auto row = std::find_if(table.begin(), table.end(), [&](const RemoteKeyRow& r) { return r.key == key; });
        ASSERT_NE(row, table.end()) << key;
        ASSERT_NE(row->field, nullptr) << key;
        EXPECT_STREQ(row->field, field) << key;
    }

    // Live values are used only when the service is ready. The values 3 and -1 show that a switch
    // field takes the integer as it comes and doesn't reduce it to 0 or 1. The latency switch gets
    // no value and so keeps its default of 1.
    RemoteConfigService::SetAvailable(true);
    RemoteConfigService::SetReady(true);
    RemoteConfigService::SetValue("CUSTOMMOS", "3");
    RemoteConfigService::SetValue("SLANGUAGEE", "0");
    RemoteConfigService::SetValue("COUNTDOWNSGE", "-1");
    RemoteConfig::LoadNewConfig();
    EXPECT_EQ(GameSettings::CUSTOM_MAP_OR_SONG_ENABLE, 3);
    EXPECT_EQ(GameSettings::SETTING_LANGUAGE_ENABLE, 0);
    EXPECT_EQ(GameSettings::COUNT_DOWN_START_GAME_ENABLE, -1);
    EXPECT_EQ(GameSettings::ADJUST_LATENCY_ENABLE, 1);
}

TEST_F(RemoteConfigKeysTest, OneLoadFromAReadyServiceCachesEveryKeyAndNothingElse) {
    RemoteConfigService::SetAvailable(true);
    RemoteConfigService::SetReady(true);
    RemoteConfig::LoadNewConfig();

    // A load also caches the combined value under its own key, which is not a row of the table, so
    // 177 + 1 = 178 names are expected.
    std::set<std::string> expected{RemoteConfig::MULTI_CONFIG_KEY};
    for (const auto* list : {&kIntKeys, &kFloatKeys, &kStringKeys, &kColorKeys})
        expected.insert(list->begin(), list->end());
    // Comparing whole sets also catches a stray key that a load should not have written.
    EXPECT_EQ(StoredKeys(), expected);
    // The service had no values: a text key caches its field's value, a number or colour key
    // the empty text its getter reads with; every field keeps its default.
    EXPECT_EQ(engine::PlayerPrefs::GetString("MAXHEL", "absent"), "");
    EXPECT_EQ(engine::PlayerPrefs::GetString("COUNTRYNCA"), "CN");
    EXPECT_EQ(GameSettings::MAX_HEALTH, 30);
    EXPECT_EQ(GameSettings::TAB_ACTIVE_COLOR, engine::Color(160 / 255.0f, 221 / 255.0f, 1.0f, 1.0f));
}

// One text, one decimal and one colour key are checked through the store, not through a setting.
// Each is cached as the raw text received: "0.75" and "#102030" come back unchanged.
TEST_F(RemoteConfigKeysTest, KeysWithoutAFieldAreStillReadAndCached) {
    RemoteConfigService::SetAvailable(true);
    RemoteConfigService::SetReady(true);
    RemoteConfigService::SetValue("CREDITURL", "https://credits.example.invalid");
    RemoteConfigService::SetValue("MINDCF", "0.75");
    RemoteConfigService::SetValue("daColor", "#102030");
    RemoteConfig::LoadNewConfig();
    EXPECT_EQ(engine::PlayerPrefs::GetString("CREDITURL"), "https://credits.example.invalid");
    EXPECT_EQ(engine::PlayerPrefs::GetString("MINDCF"), "0.75");
    EXPECT_EQ(engine::PlayerPrefs::GetString("daColor"), "#102030");
}

}  // namespace
