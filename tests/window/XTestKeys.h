#pragma once
// Key presses sent through the X server with the XTest extension (the X headers stay in
// XTestKeys.cpp).
#include <SDL.h>

#include <string>

namespace testsupport {

// Focuses `window` and has the server press `first`, then `gapMs` milliseconds later `second`,
// and release both, all sent in one request batch. An empty text, or why it could not.
std::string PressTwoKeysApart(SDL_Window* window, const char* first, const char* second, int gapMs);

}  // namespace testsupport
