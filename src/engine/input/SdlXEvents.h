#pragma once
// Reads the X server's event time out of SDL's window-manager events (SDL_SYSWMEVENT, on when
// the window runs on X11). SDL sends one just before the SDL event it translates the X event
// into; the X headers stay inside SdlXEvents.cpp.
#include <SDL.h>

#include <cstdint>

namespace engine {

enum class XInputKind { Nothing, KeyDown, KeyUp, ButtonDown, ButtonUp, Motion };

// Turns on the window-manager events when SDL's video runs on X11; false elsewhere.
bool EnableXEventTimes();
// The kind and server time (milliseconds) of the X event behind a window-manager event; kind
// Nothing for other events and X events that are not key, button or pointer events.
XInputKind ReadXEventTime(const SDL_Event& e, uint32_t& serverMs);
// Whether an SDL event is the one an X event of that kind becomes.
bool IsTranslationOf(XInputKind kind, const SDL_Event& e);

}  // namespace engine
