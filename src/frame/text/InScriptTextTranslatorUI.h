#pragma once
// InScriptTextTranslatorUI: a translated label whose source text comes from code (SetOriginText)
// rather than from the layout; it does not translate by itself when it starts.
#include <string>

#include "frame/text/TextTranslatorUI.h"

class InScriptTextTranslatorUI : public TextTranslatorUI {
public:
    // Keeps only the label's font.
    void Awake() override;
    void Start() override {}

    void SetOriginText(const std::string& text) { originText = text; }
};
