#pragma once
// ILanguageTextReceiver: a screen that shows texts in the chosen language and translates them
// again when the language changes (the settings screen). The language list finds it by this
// interface, so the frame's list needs no screen above it.
class ILanguageTextReceiver {
public:
    virtual ~ILanguageTextReceiver() = default;
    virtual void OnUpdateLanguageText() = 0;
};
