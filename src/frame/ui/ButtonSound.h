#pragma once
// ButtonSound: plays the button sound of its kind ("se_bt", "se_bt_ok", "se_bt_cancel") on click.
#include "engine/core/Component.h"

enum class ButtonSoundType { se_bt, se_bt_ok, se_bt_cancel };

class ButtonSound : public engine::Component {
public:
    ButtonSoundType buttonType = ButtonSoundType::se_bt;

    static const char* ClipName(ButtonSoundType type);
    void Start() override;
    void OnClick();
};
