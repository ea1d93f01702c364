#pragma once
// SelectedCharacterResource: the assets of the selected character; lives across scenes.
#include "frame/Singleton.h"

class SelectedCharacterResource : public Singleton<SelectedCharacterResource> {
public:
    // Nothing more to set up: asking for it through Instance makes the singleton exist.
    void Init() {}

protected:
    // Loads its asset collections when they are not set.
    void OnSingletonCreated() override {}
};
