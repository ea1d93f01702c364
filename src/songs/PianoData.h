#pragma once
// PianoData: what a sound-font voice was asked to play (the note and the region chosen for it).
// A plain data component; it has no behaviour.
#include "engine/core/Component.h"
#include "songs/BoxBaseData.h"
#include "songs/SFZItem.h"

class PianoData : public engine::Component {
public:
    BoxBaseData data;
    SFZItem sfzItem;
};
