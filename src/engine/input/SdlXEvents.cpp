/*
 * Recovers the X server's own millisecond stamp from the raw X event SDL passes along, and tells
 * whether an SDL event matches it. The raw events must first be switched on. Without X11 support
 * in the SDL build, all of this compiles to plain "no" answers.
 */
#include "engine/input/SdlXEvents.h"

#include <SDL_syswm.h>

#include <cstring>

namespace engine {

bool EnableXEventTimes() {
#if defined(SDL_VIDEO_DRIVER_X11)
    const char* driver = SDL_GetCurrentVideoDriver();
    // A build with X11 support may still run on another driver, and the driver name is null until
    // SDL's video is initialised, so call this after that.
    if (!driver || std::strcmp(driver, "x11") != 0) return false;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return true;
#else
    return false;
#endif
}

XInputKind ReadXEventTime(const SDL_Event& e, uint32_t& serverMs) {
#if defined(SDL_VIDEO_DRIVER_X11)
    // The subsystem is checked before the X11 member of the message union is read. On Nothing,
    // serverMs keeps the caller's value.
    if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return XInputKind::Nothing;
    const XEvent& x = e.syswm.msg->msg.x11.event;
    switch (x.type) {
        case KeyPress: serverMs = static_cast<uint32_t>(x.xkey.time); return XInputKind::KeyDown;
        case KeyRelease: serverMs = static_cast<uint32_t>(x.xkey.time); return XInputKind::KeyUp;
        case ButtonPress: serverMs = static_cast<uint32_t>(x.xbutton.time); return XInputKind::ButtonDown;
        case ButtonRelease: serverMs = static_cast<uint32_t>(x.xbutton.time); return XInputKind::ButtonUp;
        case MotionNotify: serverMs = static_cast<uint32_t>(x.xmotion.time); return XInputKind::Motion;
        default: return XInputKind::Nothing;
    }
#else
    (void)e;
    (void)serverMs;
    return XInputKind::Nothing;
#endif
}

bool IsTranslationOf(XInputKind kind, const SDL_Event& e) {
    switch (kind) {
        case XInputKind::KeyDown: return e.type == SDL_KEYDOWN;
        case XInputKind::KeyUp: return e.type == SDL_KEYUP;
        case XInputKind::ButtonDown: return e.type == SDL_MOUSEBUTTONDOWN;
        case XInputKind::ButtonUp: return e.type == SDL_MOUSEBUTTONUP;
        case XInputKind::Motion: return e.type == SDL_MOUSEMOTION;
        case XInputKind::Nothing: return false;
    }
    return false;
}

}  // namespace engine
