/*
 * Awake captures the label's font and text, and each update translates that captured text and
 * writes the result to the label.
 */
#include "frame/text/TextTranslatorUI.h"

#include "frame/core/GameSettings.h"
#include "frame/ui/SettingController.h"
#include "frame/text/TextTranslator.h"

void TextTranslatorUI::Awake() {
    if (!textUI) textUI = GetComponent<engine::Text>();
    if (textUI) {
        originFont = textUI->font;
        originText = textUI->text;
    }
    isReady = true;
}

void TextTranslatorUI::Start() { OnUpdateTextLandguage(); }

void TextTranslatorUI::OnUpdateTextLandguage() {
    if (!isReady || GameSettings::SETTING_LANGUAGE_ENABLE < 1 || !textUI) return;
    const std::string translated = TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(originText);
    // A miss returns the source text, so an empty result means the source itself is empty.
    if (!translated.empty()) textUI->text = translated;
    // Going back to "en" restores the captured font.
    textUI->font = SettingController::CurrentLanguageCode() == "en" ? originFont : TextTranslator::BUILTIN_FONT;
}
