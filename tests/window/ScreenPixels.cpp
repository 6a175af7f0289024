/*
 * Reads and disturbs a window through Xlib, using the display connection SDL itself holds, so that
 * tests can compare what the X server shows with what was drawn. Both entry points first check
 * that the window runs on X11; elsewhere one returns no pixels and the other does nothing. A
 * lookup by title supplies the window to pass in.
 */
#include "ScreenPixels.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include <cstring>

namespace {

bool x11(SDL_Window* window, SDL_SysWMinfo& wm) {
    // SDL_GetWindowWMInfo needs the caller's SDL version filled in first, and fails without it.
    SDL_VERSION(&wm.version);
    return window && SDL_GetWindowWMInfo(window, &wm) && wm.subsystem == SDL_SYSWM_X11;
}

}  // namespace

std::vector<std::uint32_t> ScreenPixels(SDL_Window* window) {
    SDL_SysWMinfo wm;
    if (!x11(window, wm)) return {};
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    Display* display = wm.info.x11.display;
    XSync(display, False);  // every copy asked for has landed
    XImage* image = XGetImage(display, wm.info.x11.window, 0, 0, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<std::uint32_t> out;
    out.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // The mask drops whatever lies above the 24 colour bits, so equal colours compare equal.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
    XDestroyImage(image);
    return out;
}

void CoverAndUncover(SDL_Window* window) {
    SDL_SysWMinfo wm;
    if (!x11(window, wm)) return;
    Display* display = wm.info.x11.display;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    const int screen = DefaultScreen(display);
    const ::Window cover = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, static_cast<unsigned>(w),
                                               static_cast<unsigned>(h), 0, 0, WhitePixel(display, screen));
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;  // straight on top, whatever manages the windows
    XChangeWindowAttributes(display, cover, CWOverrideRedirect, &attributes);
    XMapRaised(display, cover);
    // Waits until the server has handled the mapping, before the cover is destroyed.
    XSync(display, False);
    XDestroyWindow(display, cover);
    XSync(display, False);
}

SDL_Window* GameWindow() {
    SDL_Window* found = nullptr;
    for (Uint32 id = 1; id < 256; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id); w && std::strcmp(SDL_GetWindowTitle(w), "Two Replies") == 0) {
            // A second window with the title makes the answer null rather than a guess between
            // them.
            if (found) return nullptr;
            found = w;
        }
    return found;
}
