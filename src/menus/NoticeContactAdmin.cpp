/*
 * Runs the country lookup as a coroutine and activates bg from its callback if the code is in the
 * settings list.
 */
#include "menus/NoticeContactAdmin.h"

#include "frame/core/GameSettings.h"
#include "services/GeoCountry.h"

void NoticeContactAdmin::Start() {
    // The answer can arrive after this component is gone, so the callback goes through a Ref and
    // then does nothing.
    engine::Ref<NoticeContactAdmin> self(this);
    StartCoroutine(GeoCountry::GetCurrentGeoCountry([self](bool success, std::string code) {
        if (NoticeContactAdmin* notice = self.get()) notice->OnCountry(success, code);
    }));
}

bool NoticeContactAdmin::IsListedCountry(const std::string& countryCode) {
    const std::string& list = GameSettings::CONTACT_ADMIN_COUNTRIES;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        // Compares whole entries exactly: in "US,VN" the first pass reads "US" up to the comma at
        // 2, the next reads "VN" from 3.
        if (list.substr(start, comma == std::string::npos ? std::string::npos : comma - start) == countryCode)
            return true;
        if (comma == std::string::npos) return false;
        start = comma + 1;
    }
}

void NoticeContactAdmin::OnCountry(bool success, const std::string& countryCode) {
    if (success && IsListedCountry(countryCode))
        if (engine::GameObject* b = bg.get()) b->SetActive(true);
}
