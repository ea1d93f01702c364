/*
 * Gives the settings record a view by field name at run time. One macro list is expanded here into
 * the field table and the reset assignments, and the remote table is filtered from the field
 * table. Rows point at the static fields themselves, so lookups read current values and the
 * tables, built once on first use, stay in step.
 */
#include "frame/core/GameSettings.h"

#include <type_traits>

const char* ToString(SettingKind kind) {
    // There is no default label, so compilers that check enum switches can point out a missing
    // kind.
    switch (kind) {
    case SettingKind::Int: return "int";
    case SettingKind::Float: return "float";
    case SettingKind::String: return "string";
    case SettingKind::StringList: return "string[]";
    case SettingKind::Bool: return "bool";
    case SettingKind::Color: return "colour";
    }
    return "?";
}

std::string GameSettings::GetStoreUrl() {
    std::string url(STORE_ADDRESS);
    url += "/store/apps/details?id=";
    url += APP_IDENTIFIER;
    return url;
}

const std::vector<SettingField>& GameSettings::Fields() {
// The pointer's type picks the variant alternative: an int field gives index 0, which is
// SettingKind::Int, so both lists must keep the same order.
#define FOURLANE_SETTING_FIELD(type, name, key, ...) SettingField{#name, key, SettingRef{&GameSettings::name}},
    static const std::vector<SettingField> fields{FOURLANE_GAME_SETTINGS(FOURLANE_SETTING_FIELD)};
#undef FOURLANE_SETTING_FIELD
    return fields;
}

const std::vector<RemoteSettingEntry>& GameSettings::RemoteTable() {
    static const std::vector<RemoteSettingEntry> table = [] {
        std::vector<RemoteSettingEntry> rows;
        for (const SettingField& f : Fields()) {
            if (f.remoteKey != nullptr) rows.push_back(RemoteSettingEntry{f.remoteKey, f.field, f.ref});
        }
        return rows;
    }();
    return table;
}

const std::vector<FieldlessRemoteKey>& GameSettings::FieldlessRemoteKeys() {
    static const std::vector<FieldlessRemoteKey> keys{
        {"MNBGEN", SettingKind::Int},       {"NTPGCSRATE", SettingKind::Int},  {"CTSBTCHPL", SettingKind::Int},
        {"GABDG", SettingKind::Int},        {"ISLDADSSG", SettingKind::Int},   {"NCOINBESTB", SettingKind::Int},
        {"MINDCF", SettingKind::Float},     {"TBDBSPEED", SettingKind::Float}, {"MTSMN", SettingKind::Float},
        {"MTMNCL", SettingKind::Float},     {"CREDITURL", SettingKind::String}, {"disColor", SettingKind::Color},
        {"buColor", SettingKind::Color},    {"brColor", SettingKind::Color},   {"daColor", SettingKind::Color},
    };
    return keys;
}

const SettingField* GameSettings::FindField(std::string_view name) {
    for (const SettingField& f : Fields()) {
        if (name == f.field) return &f;
    }
    return nullptr;
}

std::optional<int> GameSettings::GetIntField(std::string_view name) {
    const SettingField* f = FindField(name);
    // Checked first because std::get throws on another type: "MAX_HEALTH" yields its int, while
    // "ADS_VOLUME", a float, yields nothing.
    if (f == nullptr || f->kind() != SettingKind::Int) return std::nullopt;
    return *std::get<int*>(f->ref);
}

std::optional<std::string> GameSettings::GetStringField(std::string_view name) {
    const SettingField* f = FindField(name);
    if (f == nullptr || f->kind() != SettingKind::String) return std::nullopt;
    return *std::get<std::string*>(f->ref);
}

void GameSettings::ResetToDefaults() {
// The default arrives as variadic arguments because commas in a braced list, as in LANGUAGE_CODES,
// split macro arguments.
#define FOURLANE_RESET_SETTING(type, name, key, ...) name = __VA_ARGS__;
    FOURLANE_GAME_SETTINGS(FOURLANE_RESET_SETTING)
#undef FOURLANE_RESET_SETTING
}
