#pragma once
// ButtonController: a button that opens a web page: `url`, or the settings field named by
// gameConfigNameUrl, or the remote configuration text named by remoteConfigNameUrl (the later
// wins), after the click sound.
#include <string>

#include "engine/core/Component.h"

class ButtonController : public engine::Component {
public:
    static constexpr const char* CLICK_SOUND = "clickText";
    std::string url;
    std::string gameConfigNameUrl;
    std::string remoteConfigNameUrl;

    void Start() override;
    void OnClick();
};
