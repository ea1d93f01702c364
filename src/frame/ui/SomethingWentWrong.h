#pragma once
// SomethingWentWrong: a generic warning panel: ShowWarning writes the text and shows the
// component's own object, Hide hides it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class SomethingWentWrong : public engine::Component {
public:
    engine::Ref<engine::Text> txtContent;
    void ShowWarning(const std::string& text);
    void Hide();
};
