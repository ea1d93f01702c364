#pragma once
// SelectedComboTextResource: the assets of the selected combo-text skin; lives across scenes.
#include "frame/Singleton.h"

class SelectedComboTextResource : public Singleton<SelectedComboTextResource> {
public:
    // Nothing more to set up: asking for it through Instance makes the singleton exist.
    void Init() {}

protected:
    // Loads its asset collections when they are not set.
    void OnSingletonCreated() override {}
};
