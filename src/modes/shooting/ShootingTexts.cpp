/*
 * Gives the shooting panels texts, toasts and design events without requiring the services behind
 * them: with no translator the fallback text is returned as it is, and with no toast manager or
 * event logger the call does nothing.
 */
#include "modes/shooting/ShootingTexts.h"

#include "frame/analytics/AnalyticsEvents.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ToastManager.h"

namespace shootingtexts {

std::string Text(const std::string& id, const std::string& fallback) {
    const TextTranslator* translator = TextTranslator::Instance();
    return translator ? translator->GetCurrentLanguageText(id, fallback) : fallback;
}

void Toast(const std::string& id, const std::string& fallback) {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(Text(id, fallback), false, {});
}

void DesignEvent(const std::string& id) {
    if (const auto& events = AnalyticsEvents::Instance().CustomGameEvents) events->LogDesignEvent(id);
}

}  // namespace shootingtexts
