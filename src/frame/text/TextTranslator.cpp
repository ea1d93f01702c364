#include "frame/text/TextTranslator.h"

#include "engine/scene/JsonText.h"
#include "engine/scene/Resources.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/SettingController.h"

void TextTranslator::OnSingletonCreated() {
    if (auto asset = engine::Resources::Load<engine::TextAsset>("TextTranslator")) LoadTextTable(asset->text);
    defaultFont = BUILTIN_FONT;
}

void TextTranslator::LoadTextTable(const std::string& jsonText) {
    nlohmann::json parsed = engine::JsonText::Parse(jsonText);
    if (parsed.is_discarded() || !parsed.is_object()) {
        GameLog::LogError("TextTranslator: the text table is not a JSON object");
        textTable = nlohmann::json::object();
        return;
    }
    textTable = std::move(parsed);
}

std::string TextTranslator::MemberText(const nlohmann::json& member, const std::string& language) {
    if (!member.is_object()) return "";
    const auto it = member.find(language);
    if (it == member.end() || !it->is_string()) return "";
    return it->get<std::string>();
}

std::string TextTranslator::GetCurrentLanguageTextByContentDefault(const std::string& content) const {
    if (GameSettings::SETTING_LANGUAGE_ENABLE == 0) return content;
    const std::string code = SettingController::CurrentLanguageCode();
    const auto it = textTable.find(content);
    if (it == textTable.end()) {
        GameLog::LogError("Không có data ngôn ngữ của content = " + content);
        return content;
    }
    std::string text = MemberText(*it, code);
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
    const auto it = textTable.find(id);
    if (it == textTable.end()) {
        GameLog::LogError("Không có data ngôn ngữ của text_id = " + id);
        return "";
    }
    const std::string english = MemberText(*it, "en");
    if (english != defaultText) {
        GameLog::LogError("ERROR: text default trong game và trong data không giống nhau \n text_id = " + id +
                          " text_default = " + defaultText + " -- text trong data = " + english);
        return defaultText;
    }
    std::string text = MemberText(*it, language);
    if (text.empty()) {
        GameLog::LogError("Không có data cho ngôn ngữ " + language + " của text_id = " + id);
        return defaultText;
    }
    return text;
}

std::string TextTranslator::GetText(const std::string& id, const std::string& language) const {
    const auto it = textTable.find(id);
    if (it == textTable.end()) return "";
    return MemberText(*it, language);
}

std::string TextTranslator::GetFontByCurrentLanguage(const std::string& font) const {
    if (GameSettings::SETTING_LANGUAGE_ENABLE == 0 || SettingController::CurrentLanguageCode() == "en") return font;
    return defaultFont;
}
