#pragma once
// SelectedNoteResource: the assets of the selected note skin; lives across scenes.
#include "frame/Singleton.h"

class SelectedNoteResource : public Singleton<SelectedNoteResource> {
public:
    // Nothing more to set up: asking for it through Instance makes the singleton exist.
    void Init() {}

protected:
    // Loads its asset collections when they are not set.
    void OnSingletonCreated() override {}
};
