/*
 * Turns the list of language names into tab headers and a press on one into a stored language
 * index. Each header's listener carries the code found at the same position as its name, and
 * OnSelectLanguage searches the code list for it to get the index. Names and codes must therefore
 * stay in the same order.
 */
#include "frame/ui/LanguageSettingPopup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "engine/core/World.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/SettingController.h"
#include "frame/ui/TabController.h"
#include "frame/ui/TabHeader.h"
#include "frame/ui/UIUtils.h"

void LanguageSettingPopup::BuildLanguageTabs() {
    if (isBuilt) return;
    if (!tabHeaderTemplate || !container) {
        engine::Debug::LogWarning("LanguageSettingPopup " + name() + ": no tab header template or no container; " +
                                  "no language tabs are built");
        // Returns before isBuilt is set, so a later call can still build once both references
        // exist.
        return;
    }
    isBuilt = true;
    const auto& names = GameSettings::LANGUAGE_NAMES;
    const auto& codes = GameSettings::LANGUAGE_CODES;
    const int current = SettingController::CurrentLanguage();
    engine::Ref<LanguageSettingPopup> self(this);
    for (size_t i = 0; i < names.size(); ++i) {
        engine::GameObject* copy = UIUtils::InstantiateUnder(tabHeaderTemplate.get(), container->transform());
        TabHeader* header = copy ? copy->GetComponent<TabHeader>() : nullptr;
        if (!header) {
            engine::Debug::LogWarning("LanguageSettingPopup " + name() + ": the tab header template has no TabHeader");
            // Further copies of the same template would lack the component too, so the loop ends
            // here.
            if (copy) engine::Object::Destroy(copy);
            break;
        }
        copy->SetActive(true);
        engine::Text* label = header->text ? header->text.get() : copy->GetComponentInChildren<engine::Text>(true);
        if (label) label->text = names[i];
        // Guards the index in case there are fewer codes than names.
        const std::string code = i < codes.size() ? codes[i] : std::string();
        engine::Ref<TabHeader> headerRef(header);
        if (auto* button = copy->GetComponentInChildren<engine::Button>(true))
            button->onClick.AddListener([self, headerRef, code] {
                if (LanguageSettingPopup* popup = self.get()) popup->OnSelectLanguage(code);
                if (TabHeader* h = headerRef.get()) h->setActive(true);
            });
        header->setActive(static_cast<int>(i) == current);
        tabHeaders.push_back(headerRef);
    }
    // Comes after the loop, when the headers already stand under the container.
    if (tabController) tabController->Init();
}

void LanguageSettingPopup::OnEnable() {
    const int current = SettingController::CurrentLanguage();
    // The list is empty until the tabs are built, so an enable before Start changes nothing here;
    // the build itself marks the current header.
    if (current >= 0 && current < static_cast<int>(tabHeaders.size()))
        if (TabHeader* header = tabHeaders[static_cast<size_t>(current)].get()) header->setActive(true);
}

void LanguageSettingPopup::OnSelectLanguage(const std::string& code) {
    const auto& codes = GameSettings::LANGUAGE_CODES;
    const auto it = std::find(codes.begin(), codes.end(), code);
    if (it == codes.end()) {
        GameLog::LogError("LanguageSettingPopup: language not offered: " + code);
        return;
    }
    // The position in the code list is the stored value: the third code stores 2.
    SettingController::CurrentLanguage(static_cast<int>(it - codes.begin()));
}

void LanguageSettingPopup::OnDisable() {
    if (ILanguageTextReceiver* screen = engine::FindObjectOfType<ILanguageTextReceiver>()) screen->OnUpdateLanguageText();
}
