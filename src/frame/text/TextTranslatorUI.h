#pragma once
// TextTranslatorUI: label component that shows its layout text in the player's language and
// switches to the built-in font outside English. The English source text is kept, so every
// re-translation starts from it, never from an earlier translation.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UI.h"

class TextTranslatorUI : public engine::Component {
public:
    // Captures the label, its font and its text.
    void Awake() override;
    void Start() override;

    // Re-translates the label from its source text and sets the language's font.
    virtual void OnUpdateTextLandguage();

    const std::string& GetId() const { return id; }
    void SetId(const std::string& value) { id = value; }

    engine::Ref<engine::Text> textUI;
    std::string id;

protected:
    std::string originText;
    std::string originFont;
    bool isReady = false;
};
