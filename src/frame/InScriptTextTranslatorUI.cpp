/*
 * Awake falls back to the Text on the component's own object, remembers its font, and sets isReady
 * even if no Text was found.
 */
#include "frame/InScriptTextTranslatorUI.h"

#include "engine/GameObject.h"

void InScriptTextTranslatorUI::Awake() {
    if (!textUI) textUI = GetComponent<engine::Text>();
    if (textUI) originFont = textUI->font;
    isReady = true;
}
