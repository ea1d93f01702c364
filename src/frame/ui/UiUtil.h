#pragma once
// Placed on store buttons: opens this app's page in the app store.
#include "engine/core/Component.h"

class UiUtil : public engine::Component {
public:
    void OpenStore();
    static void RegisterMessages();
};
