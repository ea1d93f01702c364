#pragma once
// Texts and small helpers shared by the shooting mode's panels.
#include <string>

namespace shootingtexts {
inline constexpr const char* SELECTED_ID = "text_3017";
inline constexpr const char* SELECTED = "You are selected this gun";
inline constexpr const char* TRY_ID = "text_3018";
inline constexpr const char* TRY = "Watch an ads to try this gun";
inline constexpr const char* NO_ADS_ID = "text_3001";
inline constexpr const char* NO_ADS = "No ads or network is not available, please try again later";

// The text of an id in the current language, or its English default.
std::string Text(const std::string& id, const std::string& fallback);
// A toast of a text id.
void Toast(const std::string& id, const std::string& fallback);
// The analytics design event.
void DesignEvent(const std::string& id);
}  // namespace shootingtexts
