#pragma once
// LanguageSettingPopup: the language list of the settings. When it starts it builds one tab
// header per offered language (once); choosing one stores its index as the current language
// and turns the other tabs off. Labels are re-translated by the settings screen when the
// popup closes.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "frame/ui/TabController.h"
#include "frame/ui/TabHeader.h"

class LanguageSettingPopup : public engine::Component {
public:
    // The header copied for each language (a TabHeader object, usually kept inactive).
    engine::Ref<engine::GameObject> tabHeaderTemplate;
    // Where the headers go.
    engine::Ref<engine::GameObject> container;
    engine::Ref<TabController> tabController;
    std::vector<engine::Ref<TabHeader>> tabHeaders;
    bool isBuilt = false;

    void Start() override { BuildLanguageTabs(); }
    // Turns on the header of the current language.
    void OnEnable() override;
    // The settings screen of the scene, when there is one, shows the chosen language and
    // translates its labels again.
    void OnDisable() override;

    // One header per GameSettings::LANGUAGE_NAMES entry under `container`, labelled with the
    // name; pressing it selects that language and turns the header on. Runs once; without a
    // template or a container it logs and builds nothing.
    void BuildLanguageTabs();
    // Stores the index of code in GameSettings::LANGUAGE_CODES as the current language;
    // a code that is not offered changes nothing.
    void OnSelectLanguage(const std::string& code);
};
