#pragma once
// TextTranslator: translates the game's texts into the player's language; lives across scenes.
#include "frame/Singleton.h"

class TextTranslator : public Singleton<TextTranslator> {
protected:
    // Loads the text table and the font of the current language.
    void OnSingletonCreated() override {}
};
