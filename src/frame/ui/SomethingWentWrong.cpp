/*
 * Writes the warning text, if a label is set, before activating its own object.
 */
#include "frame/ui/SomethingWentWrong.h"

#include "engine/core/GameObject.h"

void SomethingWentWrong::ShowWarning(const std::string& text) {
    if (engine::Text* t = txtContent.get()) t->text = text;
    gameObject()->SetActive(true);
}

void SomethingWentWrong::Hide() { gameObject()->SetActive(false); }
