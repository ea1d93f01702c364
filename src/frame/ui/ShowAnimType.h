#pragma once
// How an element enters each time it is shown. FADE is for interface images (ShowAnimation);
// the transform entrance (ShowAnimationTranform) does nothing for it.
enum class ShowAnimType {
    ZOOM_IN = 0,
    ZOOM_OUT = 1,
    SHAKE = 2,
    MOVE_FROM_BOTTOM = 3,
    MOVE_FROM_TOP = 4,
    MOVE_FROM_LEFT = 5,
    MOVE_FROM_RIGHT = 6,
    FADE = 7,
};
