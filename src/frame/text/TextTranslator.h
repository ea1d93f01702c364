#pragma once
// TextTranslator: translates the game's texts into the player's language; lives across scenes.
// The table ships as the packaged text asset "TextTranslator": a JSON object whose keys are
// English source texts or text ids and whose values map language codes to texts. A missing
// language, or an empty text for it, counts as no translation.
#include <nlohmann/json.hpp>
#include <cstddef>
#include <map>
#include <string>
#include <utility>

#include "frame/core/Singleton.h"

class TextTranslator : public Singleton<TextTranslator> {
public:
    // The built-in font used by every language other than "en".
    static constexpr const char* BUILTIN_FONT = "Arial.ttf";

    // The current language's text for an English source text; the source itself when the
    // feature is off, the text is not in the table or has no translation.
    std::string GetCurrentLanguageTextByContentDefault(const std::string& content) const;
    // Same lookup keyed by defaultText; the id does not take part.
    std::string GetCurrentLanguageText(const std::string& id, const std::string& defaultText) const;
    // Lookup by text id, checked against the default: "" for an unknown id, defaultText when the
    // feature is off, the table's English text differs or the language has no text.
    std::string GetText(const std::string& id, const std::string& defaultText, const std::string& language) const;
    // Plain lookup by id and language, "" when absent; ignores the language switch.
    std::string GetText(const std::string& id, const std::string& language) const;

    // The given font for "en" (or with the feature off), the built-in font otherwise.
    std::string GetFontByCurrentLanguage(const std::string& font) const;
    const std::string& DefaultFont() const { return defaultFont; }

    // Replaces the table with a parsed JSON text; a text that is not a JSON object leaves an
    // empty table.
    void LoadTextTable(const std::string& jsonText);
    const nlohmann::json& TextTable() const;

protected:
    // Loads the text table and the font of the current language.
    void OnSingletonCreated() override;

private:
    // The non-empty text of one member for a language, or "" when there is none.
    static std::string MemberText(const nlohmann::json& member, const std::string& language);
    // The table's entry for a key, or null when the table has none.
    const nlohmann::json* Entry(const std::string& key) const;

    // A well-formed table is checked whole when loaded but each entry is read from its text
    // only when first looked up (a play looks up a handful of the table's texts): tableText
    // holds the table, entryText where each entry's value lies in it, entries those read.
    // textTable is the whole table, read when asked for (or at once for a table that the
    // quick check leaves to the library's parser).
    std::string tableText;
    std::map<std::string, std::pair<std::size_t, std::size_t>, std::less<>> entryText;
    mutable std::map<std::string, nlohmann::json, std::less<>> entries;
    mutable bool wholeTableRead = true;
    mutable nlohmann::json textTable = nlohmann::json::object();
    std::string defaultFont = BUILTIN_FONT;
};
