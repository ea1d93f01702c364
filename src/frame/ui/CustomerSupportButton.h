#pragma once
// CustomerSupportButton: the support screen's entry button; at its start it stays visible only
// while the game's own web requests are switched on (IS_CALL_API_REQUEST above 0), since the
// support screen has nothing to offer without them.
#include "engine/core/Component.h"

class CustomerSupportButton : public engine::Component {
public:
    void Start() override;
};
