/*
 * Stamps a new record with the local time and later works out its age from that text.
 */
#include "frame/core/CloudAdsBannerCollection.h"

#include <chrono>

#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/StoreClock.h"
#include "frame/stores/StoredDate.h"

CloudAdsBannerCollection::CloudAdsBannerCollection() : savedDate(StoredDate::Format(StoreClock::LocalNow())) {}

bool CloudAdsBannerCollection::Expired() const {
    if (savedDate.empty()) return false;
    const auto saved = StoredDate::TryParse(savedDate);
    if (!saved) {
        GameLog::LogError("Invalid parse date");
        return true;
    }
    // The 3600 ratio gives fractional hours, so 90 minutes counts as 1.5. A saved date ahead of
    // the clock gives a negative age.
    const double hours = std::chrono::duration<double, std::ratio<3600>>(StoreClock::LocalNow() - *saved).count();
    GameLog::Log("Saved date: " + savedDate + " hours ago " + std::to_string(hours) +
                       " CLOUD ADS HOURS EXPIRED : " + std::to_string(GameSettings::CLOUD_ADS_BANNER_EXPIRE_HOURS));
    // The limit is inclusive: an age exactly equal to it has expired.
    return hours >= GameSettings::CLOUD_ADS_BANNER_EXPIRE_HOURS;
}
