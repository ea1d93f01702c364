#pragma once
// OneTimeClick: an element shown until it is used once (a "new" badge). Its state is the
// store's integer under `key`, the object's name unless set, so objects of one name share it.
#include <string>

#include "engine/core/Component.h"

class OneTimeClick : public engine::Component {
public:
    std::string key;

    OneTimeClick();
    void Start() override;
    void Click();
    void ResetClick();
};
