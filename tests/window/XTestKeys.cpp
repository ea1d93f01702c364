/*
 * Simulates two overlapping key presses on an SDL window by finding its X11 window, then focusing
 * it and queueing fake key events over a separate display connection.
 */
#include "XTestKeys.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace testsupport {

std::string PressTwoKeysApart(SDL_Window* window, const char* first, const char* second, int gapMs) {
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the struct, so it has to be set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return "the window is not on X11";
    Display* display = XOpenDisplay(nullptr);
    if (!display) return "cannot open the X display";
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        return "the X server has no XTest extension";
    }
    const KeyCode a = XKeysymToKeycode(display, XStringToKeysym(first));
    const KeyCode b = XKeysymToKeycode(display, XStringToKeysym(second));
    // Zero means the name is unknown or the keyboard mapping has no such key.
    if (a == 0 || b == 0) {
        XCloseDisplay(display);
        return "no key codes for the keys";
    }
    XRaiseWindow(display, info.info.x11.window);
    XSetInputFocus(display, info.info.x11.window, RevertToParent, CurrentTime);
    XSync(display, False);
    // The delay of a fake event counts from the one before it, on the server's clock.
    XTestFakeKeyEvent(display, a, True, 0);
    XTestFakeKeyEvent(display, b, True, static_cast<unsigned long>(gapMs));
    // With a gapMs of 50, the presses fall at 0 and 50 ms and both releases at 70 ms.
    XTestFakeKeyEvent(display, a, False, 20);
    XTestFakeKeyEvent(display, b, False, 0);
    XSync(display, False);
    XCloseDisplay(display);
    return {};
}

}  // namespace testsupport
