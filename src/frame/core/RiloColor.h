#pragma once
// RiloColor: a colour kept as data, with the seconds a tween to it takes.
struct RiloColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    float time = 0.0f;
};
