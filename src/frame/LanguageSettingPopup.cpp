/*
 * Turns a chosen language code into its position in GameSettings::LANGUAGE_CODES and stores that
 * through SettingController.
 */
#include "frame/LanguageSettingPopup.h"

#include <algorithm>

#include "frame/GameLog.h"
#include "frame/GameSettings.h"
#include "frame/SettingController.h"

void LanguageSettingPopup::OnSelectLanguage(const std::string& code) {
    const auto& codes = GameSettings::LANGUAGE_CODES;
    const auto it = std::find(codes.begin(), codes.end(), code);
    if (it == codes.end()) {
        GameLog::LogError("LanguageSettingPopup: language not offered: " + code);
        return;
    }
    // The distance from the start is the index: the third code in the list is stored as 2.
    // Reordering the list therefore changes what a stored index means.
    SettingController::CurrentLanguage(static_cast<int>(it - codes.begin()));
}
