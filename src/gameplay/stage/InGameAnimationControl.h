#pragma once
// InGameAnimationControl: marker on a stage animation or video of a start, end or lose
// sequence. `canIgnore` says whether a skip of the sequence may pass over it; `isPlayed` that it
// has run and is not played again (a mode that replays an animation clears it first). The
// sequence adds one to each animation that lacks it.
#include "engine/core/Component.h"

class InGameAnimationControl : public engine::Component {
public:
    bool canIgnore = true;
    bool isPlayed = false;
};
