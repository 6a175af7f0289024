#include "backends/sdl/PartialPresent.h"

#include "backends/sdl/X11Glx.h"

namespace sdl {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

using CopySubBuffer = void (*)(Display*, XID, int x, int y, int w, int h);

bool g_copyFailed = false;
int NoteFailure(Display*, XErrorEvent*) {
    g_copyFailed = true;
    return 0;
}

}  // namespace
#endif

std::unique_ptr<PartialPresent> PartialPresent::Find(SDL_Window* window, SDL_Renderer* renderer) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const std::optional<GlxOnWindow> glx = FindGlx(window, renderer);
    void* copy = SDL_GL_GetProcAddress("glXCopySubBufferMESA");
    const Xlib& xlib = LoadedXlib();
    // Only where the driver draws on the CPU: there a swap sends the whole window, while a
    // graphics card's swap costs little and waits for the display's refresh, which a copy does not.
    if (!glx || !copy || !xlib.setErrorHandler || !xlib.getGeometry ||
        !glx->offers("GLX_MESA_copy_sub_buffer") || !DrawsOnCpu(*glx))
        return nullptr;
    return std::unique_ptr<PartialPresent>(new PartialPresent(renderer, copy, glx->display, glx->window));
#else
    (void)window;
    (void)renderer;
    return nullptr;
#endif
}

bool PartialPresent::resized(int w, int h) {
    const bool changed = w != w_ || h != h_;
    w_ = w, h_ = h;
    return changed;
}

// The driver flips the rows by the height the server gave it when it last asked, which may be
// newer than the one SDL has seen while the window is being resized: then a part would lie
// beyond its back buffer. So the server is asked too (a round trip, which also hands earlier
// requests' errors to their own handler), and a copy the server still refuses (an X error,
// which would end the game; the driver waits for the server after each copy from shared
// memory, the only kind it can refuse) only fails the frame.
bool PartialPresent::show(std::span<const SDL_Rect> parts) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_RenderFlush(renderer_);
    const Xlib& xlib = LoadedXlib();
    auto* display = static_cast<Display*>(display_);
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!xlib.getGeometry(display, drawable_, &root, &x, &y, &w, &h, &border, &depth) ||
        w != static_cast<unsigned>(w_) || h != static_cast<unsigned>(h_))
        return false;
    g_copyFailed = false;
    const ErrorHandler before = xlib.setErrorHandler(NoteFailure);
    const auto copy = reinterpret_cast<CopySubBuffer>(copy_);
    // Each copy waits for the drawing before it; GL counts rows from the bottom.
    for (const SDL_Rect& r : parts) copy(display, drawable_, r.x, h_ - r.y - r.h, r.w, r.h);
    xlib.setErrorHandler(before);
    return !g_copyFailed;
#else
    (void)parts;
    return false;
#endif
}

}  // namespace sdl
