#pragma once
// LanguageSettingPopup: the language list of the settings. Choosing a language stores its index;
// labels are re-translated by the settings screen when the popup closes.
#include <string>

#include "engine/Component.h"

class LanguageSettingPopup : public engine::Component {
public:
    // Stores the index of code in GameSettings::LANGUAGE_CODES as the current language;
    // a code that is not offered changes nothing.
    void OnSelectLanguage(const std::string& code);
};
