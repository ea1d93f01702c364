#pragma once
// TabController: the tab bar that keeps one of its TabHeaders on. It collects every header
// below it (inactive ones too) when it starts; derived bars replace the start step by
// building their own tabs.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TabHeader;

class TabController : public engine::Component {
public:
    std::vector<engine::Ref<TabHeader>> tabs;

    void Start() override { Init(); }
    // Collects the tab headers below this object, inactive ones included.
    void Init();
    // Turns every collected tab off.
    void DisableAllTab();
};
