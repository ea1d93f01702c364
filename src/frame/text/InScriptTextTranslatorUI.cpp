/*
 * Captures the label's font but not its text, which SetOriginText supplies.
 */
#include "frame/text/InScriptTextTranslatorUI.h"

#include "engine/core/GameObject.h"

void InScriptTextTranslatorUI::Awake() {
    if (!textUI) textUI = GetComponent<engine::Text>();
    if (textUI) originFont = textUI->font;
    isReady = true;
}
