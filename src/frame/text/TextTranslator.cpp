/*
 * Loads the text table when the singleton is created and answers lookups from it. LoadTextTable
 * either indexes where each entry's value lies or parses the whole table at once, and
 * wholeTableRead tells Entry which of the two to search. The public lookups take an entry from
 * Entry, pick the language with MemberText and choose their own fallback when either step finds
 * nothing.
 */
#include "frame/text/TextTranslator.h"

#include "engine/scene/JsonText.h"
#include "engine/scene/Resources.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/SettingController.h"

#include <string_view>
#include <vector>

void TextTranslator::OnSingletonCreated() {
    if (auto asset = engine::Resources::Load<engine::TextAsset>("TextTranslator")) LoadTextTable(asset->text);
    defaultFont = BUILTIN_FONT;
}

void TextTranslator::LoadTextTable(const std::string& jsonText) {
    // The index and the read entries belong to the previous table, so they go first; this also
    // invalidates pointers that Entry returned earlier.
    tableText.clear();
    entryText.clear();
    entries.clear();
    std::vector<std::pair<std::string, std::string_view>> members;
    if (engine::JsonText::TryQuickMembers(jsonText, members)) {
        // The views point into jsonText, so only offsets are kept; they fit the copy in tableText
        // and outlast the caller's string.
        tableText = jsonText;
        // A repeated key takes the later value, as a whole read of the table does.
        for (const auto& [key, value] : members)
            entryText[key] = {static_cast<std::size_t>(value.data() - jsonText.data()), value.size()};
        textTable = nlohmann::json::object();
        wholeTableRead = false;
        return;
    }
    // Set before parsing, so that after a failed parse Entry searches the empty textTable.
    wholeTableRead = true;
    nlohmann::json parsed = engine::JsonText::Parse(jsonText);
    if (parsed.is_discarded() || !parsed.is_object()) {
        GameLog::LogError("TextTranslator: the text table is not a JSON object");
        textTable = nlohmann::json::object();
        return;
    }
    textTable = std::move(parsed);
}

// Parses the kept text on the first request; from then on Entry answers from the whole table
// instead of the index.
const nlohmann::json& TextTranslator::TextTable() const {
    if (!wholeTableRead) {
        textTable = engine::JsonText::Parse(tableText);
        wholeTableRead = true;
    }
    return textTable;
}

const nlohmann::json* TextTranslator::Entry(const std::string& key) const {
    if (wholeTableRead) {
        const auto it = textTable.find(key);
        return it == textTable.end() ? nullptr : &*it;
    }
    if (const auto read = entries.find(key); read != entries.end()) return &read->second;
    const auto at = entryText.find(key);
    if (at == entryText.end()) return nullptr;
    const auto [offset, size] = at->second;
    // Stored under its key, so a second lookup skips parsing. Map nodes do not move, so the
    // returned pointer survives later insertions.
    auto& entry = entries[key];
    entry = engine::JsonText::Parse(std::string_view(tableText).substr(offset, size));
    return &entry;
}

std::string TextTranslator::MemberText(const nlohmann::json& member, const std::string& language) {
    if (!member.is_object()) return "";
    const auto it = member.find(language);
    if (it == member.end() || !it->is_string()) return "";
    return it->get<std::string>();
}

// With the entry "Play": {"en": "Play", "fr": "Jouer"}, the code "fr" gives "Jouer", while "de"
// logs an error and gives back "Play".
std::string TextTranslator::GetCurrentLanguageTextByContentDefault(const std::string& content) const {
    if (GameSettings::SETTING_LANGUAGE_ENABLE == 0) return content;
    const std::string code = SettingController::CurrentLanguageCode();
    const nlohmann::json* entry = Entry(content);
    if (!entry) {
        GameLog::LogError("Không có data ngôn ngữ của content = " + content);
        return content;
    }
    std::string text = MemberText(*entry, code);
    if (!text.empty()) return text;
    GameLog::LogError("Không có data cho ngôn ngữ " + code + " của content = " + content);
    return content;
}

std::string TextTranslator::GetCurrentLanguageText(const std::string& /*id*/, const std::string& defaultText) const {
    return GetCurrentLanguageTextByContentDefault(defaultText);
}

std::string TextTranslator::GetText(const std::string& id, const std::string& defaultText,
                                    const std::string& language) const {
    if (GameSettings::SETTING_LANGUAGE_ENABLE <= 0) return defaultText;
    const nlohmann::json* entry = Entry(id);
    if (!entry) {
        GameLog::LogError("Không có data ngôn ngữ của text_id = " + id);
        return "";
    }
    // The table's English text must equal the caller's default before any translation is used, so
    // an id whose wording differs between game and table shows the default instead of a
    // translation of other words. An entry without "en" reads as "" and so fails against any
    // non-empty default.
    const std::string english = MemberText(*entry, "en");
    if (english != defaultText) {
        GameLog::LogError("ERROR: text default trong game và trong data không giống nhau \n text_id = " + id +
                          " text_default = " + defaultText + " -- text trong data = " + english);
        return defaultText;
    }
    std::string text = MemberText(*entry, language);
    if (text.empty()) {
        GameLog::LogError("Không có data cho ngôn ngữ " + language + " của text_id = " + id);
        return defaultText;
    }
    return text;
}

// Logs nothing and makes no English check, so an unknown id and a missing translation look the
// same to the caller.
std::string TextTranslator::GetText(const std::string& id, const std::string& language) const {
    const nlohmann::json* entry = Entry(id);
    return entry ? MemberText(*entry, language) : "";
}

std::string TextTranslator::GetFontByCurrentLanguage(const std::string& font) const {
    if (GameSettings::SETTING_LANGUAGE_ENABLE == 0 || SettingController::CurrentLanguageCode() == "en") return font;
    return defaultFont;
}
