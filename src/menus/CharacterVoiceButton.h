#pragma once
// CharacterVoiceButton: the per-character voice switch of the character preview. It shows
// gEnable while the character's voice is on ("CharacterVoice" + id, on until turned off) and
// gDisable otherwise; a press flips the stored switch and shows the looks again.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "gameplay/stage/CharacterResource.h"

class CharacterVoiceButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> gEnable;
    engine::Ref<engine::GameObject> gDisable;

    // Keeps the character and shows its voice switch. No character shows the "off" look.
    void Enable(std::shared_ptr<CharacterResource> resource);
    // Stores the opposite of the character's voice switch and shows it. Nothing without a character.
    void OnTogged();

    const std::shared_ptr<CharacterResource>& Resource() const { return resource_; }

private:
    void ShowLooks();

    std::shared_ptr<CharacterResource> resource_;
};

// The button as templates hold it ("gEnable", "gDisable") and its "OnTogged" operation.
void RegisterCharacterVoiceButtonType();
